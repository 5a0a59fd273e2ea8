/*
 * Computes a tween's value at time t, from start b, total change c and duration d. Ease settles
 * the special cases, then picks a curve family by the range its type falls in. The family
 * functions scale time to 0..1 and return b plus the share of c reached, ending at b + c when t
 * equals d. The in-out curves use u = t / (d / 2), which runs from 0 to 2 with the halves meeting
 * at u = 1.
 */
#include "tweens/Tween.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Pi = 3.14159265358979f;

// The square root of the circle curves, never of a negative number: outside 0..1 they stay finite.
float SafeRoot(float value) { return std::sqrt(std::max(0.0f, value)); }

// Four parabolas, each peaking at the full change where it meets the next. The factor 7.5625 is
// 2.75 squared, so the first piece gives exactly c at T = 1 / 2.75; the later ones dip to 0.75,
// 0.9375 and 0.984375 of c.
float BounceOut(float t, float b, float c, float d)
{
    float T = t / d;
    if (T < 1.0f / 2.75f)
        return c * (7.5625f * T * T) + b;
    if (T < 2.0f / 2.75f)
    {
        T -= 1.5f / 2.75f;
        return c * (7.5625f * T * T + 0.75f) + b;
    }
    if (T < 2.5f / 2.75f)
    {
        T -= 2.25f / 2.75f;
        return c * (7.5625f * T * T + 0.9375f) + b;
    }
    T -= 2.625f / 2.75f;
    return c * (7.5625f * T * T + 0.984375f) + b;
}

// BounceOut run backwards and turned over: at t = 0 it gives c - c + b = b, at t = d it gives c -
// 0 + b.
float BounceIn(float t, float b, float c, float d) { return c - BounceOut(d - t, 0.0f, c, d) + b; }

float Quad(int ease, float t, float b, float c, float d)
{
    const float T = t / d;
    if (ease == EaseType::QuadIn)
        return c * T * T + b;
    if (ease == EaseType::QuadOut)
        return -c * T * (T - 2.0f) + b;
    const float u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * u * u + b;
    return -c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f) + b;
}

float Cubic(int ease, float t, float b, float c, float d)
{
    const float T = t / d;
    if (ease == EaseType::CubicIn)
        return c * T * T * T + b;
    if (ease == EaseType::CubicOut)
        return c * ((T - 1.0f) * (T - 1.0f) * (T - 1.0f) + 1.0f) + b;
    const float u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * u * u * u + b;
    return c / 2.0f * ((u - 2.0f) * (u - 2.0f) * (u - 2.0f) + 2.0f) + b;
}

float Sine(int ease, float t, float b, float c, float d)
{
    const float T = t / d;
    if (ease == EaseType::SineIn)
        return c * (1.0f - std::cos(T * Pi / 2.0f)) + b;
    if (ease == EaseType::SineOut)
        return c * std::sin(T * Pi / 2.0f) + b;
    return -c / 2.0f * (std::cos(Pi * T) - 1.0f) + b;
}

float Expo(int ease, float t, float b, float c, float d)
{
    const float T = t / d;
    // The power never reaches 0: at T = 0 it is 2^-10, which would start the curve at b + c /
    // 1024. The exact tests on t pin the ends.
    if (ease == EaseType::ExpoIn)
        return t == 0.0f ? b : c * std::pow(2.0f, 10.0f * (T - 1.0f)) + b;
    if (ease == EaseType::ExpoOut)
        return t == d ? b + c : c * (1.0f - std::pow(2.0f, -10.0f * T)) + b;
    if (t == 0.0f)
        return b;
    if (t == d)
        return b + c;
    const float u = t / (d / 2.0f);
    if (u < 1.0f)
        return c / 2.0f * std::pow(2.0f, 10.0f * (u - 1.0f)) + b;
    return c / 2.0f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f))) + b;
}

float Circ(int ease, float t, float b, float c, float d)
{
    const float T = t / d;
    if (ease == EaseType::CircIn)
        return -c * (SafeRoot(1.0f - T * T) - 1.0f) + b;
    if (ease == EaseType::CircOut)
        return c * SafeRoot(1.0f - (T - 1.0f) * (T - 1.0f)) + b;
    const float u = t / (d / 2.0f);
    if (u < 1.0f)
        return -c / 2.0f * (SafeRoot(1.0f - u * u) - 1.0f) + b;
    return c / 2.0f * (SafeRoot(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) + b;
}

float Bounce(int ease, float t, float b, float c, float d)
{
    if (ease == EaseType::BounceIn)
        return BounceIn(t, b, c, d);
    if (ease == EaseType::BounceOut)
        return BounceOut(t, b, c, d);
    // Each half plays a whole bounce at double speed and half height. With b = 0, c = 10, d = 2
    // and t = 1.5, BounceOut gives 7.65625, so the result is 3.828125 + 5 = 8.828125.
    if (t < d / 2.0f)
        return BounceIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return BounceOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

bool HasCurve(int ease)
{
    return (ease >= EaseType::Linear && ease <= EaseType::CircInOut) ||
           (ease >= EaseType::BounceIn && ease <= EaseType::BounceInOut);
}
}

float Ease(int easeType, float t, float b, float c, float d, int loopType, bool back)
{
    // The way back swaps the ends while t still runs forward: b = 2, c = 6 becomes b = 8, c = -6,
    // going from 8 to 2.
    if (loopType == LoopType::PingPong && back)
    {
        b += c;
        c = -c;
    }
    if (!HasCurve(easeType))
        return d;
    // A run of no length is at its end at once (a zero-length loop would otherwise divide by zero).
    if (d == 0.0f)
        return b + c;
    if (easeType == EaseType::Linear)
        return c * t / d + b;
    // These tests depend on the numeric order of the families and on HasCurve having turned away
    // the values outside them.
    if (easeType <= EaseType::QuadInOut)
        return Quad(easeType, t, b, c, d);
    if (easeType <= EaseType::CubicInOut)
        return Cubic(easeType, t, b, c, d);
    if (easeType <= EaseType::SineInOut)
        return Sine(easeType, t, b, c, d);
    if (easeType <= EaseType::ExpoInOut)
        return Expo(easeType, t, b, c, d);
    if (easeType <= EaseType::CircInOut)
        return Circ(easeType, t, b, c, d);
    return Bounce(easeType, t, b, c, d);
}
