// DeferredLighting.frag - the lighting pass: lights the G-buffer into the render target.
// Inputs:  samplers diffuseTex (unit 5), posTex (6, view-space position, w = 1 where geometry is),
//          normalTex (7, view-space normal, w = shininess or 0), specularTex (8), shadowSampler0..2 (9..11, spot depth maps,
//          sampler2DShadow). A position w of 2 marks an unlit surface: its diffuse colour is shown as it is.
//          int NumLights, NumLightsSpot, NumLasers; lights[32] {vec4 Position; vec3 IntDif, IntSpec,
//          Attenuation; float Radius}; lightsSpot[3] {the same, vec3 Direction, float Exponent, float Cutoff
//          (degrees), mat4 shadowMatrix (view-space position to shadow-map coordinates, the light's world matrix times
//          the inverse view, multiplied once a frame on the CPU)}; lasers[20] {vec3 startPos, endPos};
//          vec3 fogColor, sunColor, sunDir (view space, towards where the light travels), intAmb;
//          float minFog, maxFog, satVal, sepiaVal; mat4 inverseView (unused now). All positions are in view space.
//          A light contributes nothing beyond its radius (when it has one), so such pixels skip it, and the
//          point lights come per 16 x 16 tile from usampler2D pointLightTiles (unit 12).
// Outputs: location 0 RGBA lit colour, fogged towards fogColor between minFog and maxFog.
#version 330 core

in vec2 vUV;

struct PointLight
{
    vec4 Position;
    vec3 IntDif;
    vec3 IntSpec;
    vec3 Attenuation;
    float Radius;
};

struct SpotLight
{
    vec4 Position;
    vec3 IntDif;
    vec3 IntSpec;
    vec3 Attenuation;
    vec3 Direction;
    float Exponent;
    float Cutoff;
    float Radius;
    mat4 shadowMatrix;
};

struct Laser
{
    vec3 startPos;
    vec3 endPos;
};

uniform sampler2D diffuseTex;
uniform sampler2D posTex;
uniform sampler2D normalTex;
uniform sampler2D specularTex;
// Depth maps with the comparison mode on: a lookup answers 1 where the point is nearer than the stored depth.
uniform sampler2DShadow shadowSampler0;
uniform sampler2DShadow shadowSampler1;
uniform sampler2DShadow shadowSampler2;

// Per 16 x 16 pixel tile, 33 texels a row: how many point lights can reach the tile, then their slots.
uniform usampler2D pointLightTiles;
uniform int NumLights;
uniform int NumLightsSpot;
uniform PointLight lights[32];
uniform SpotLight lightsSpot[3];
uniform int NumLasers;
uniform Laser lasers[20];

uniform vec3 fogColor;
uniform vec3 sunColor;
uniform vec3 sunDir;
uniform vec3 intAmb;
uniform float minFog;
uniform float maxFog;
uniform float satVal;
uniform float sepiaVal;
uniform mat4 inverseView;

layout(location = 0) out vec4 outColor;

const vec3 laserColor = vec3(1.0, 0.25, 0.15);

float Falloff(vec3 attenuation, float radius, float d)
{
    float a = 1.0 / max(attenuation.x + attenuation.y * d + attenuation.z * d * d, 1.0);
    return radius > 0.0 ? a * clamp(1.0 - d / radius, 0.0, 1.0) : a;
}

vec3 Shade(vec3 toLight, vec3 n, vec3 p, vec3 dif, vec3 spec, vec3 albedo, vec3 specMap, float shininess)
{
    vec3 l = normalize(toLight);
    float nl = max(dot(n, l), 0.0);
    vec3 h = normalize(l - normalize(p));
    float s = nl > 0.0 ? pow(max(dot(n, h), 0.0), shininess) : 0.0;
    return dif * albedo * nl + spec * specMap * s;
}

// One spot light's share; each spot reads only its own depth map (a choice among the three samplers would
// make a software rasteriser fetch all three).
vec3 SpotShare(int i, sampler2DShadow shadowMap, vec3 p, vec3 n, vec3 albedo, vec3 specMap, float shininess)
{
    vec3 toLight = lightsSpot[i].Position.xyz - p;
    if (lightsSpot[i].Radius > 0.0 && length(toLight) >= lightsSpot[i].Radius)
        return vec3(0.0);
    vec3 l = normalize(toLight);
    float cosAngle = dot(-l, normalize(lightsSpot[i].Direction));
    if (cosAngle < cos(radians(lightsSpot[i].Cutoff)))
        return vec3(0.0);
    float cone = pow(max(cosAngle, 0.0), max(lightsSpot[i].Exponent, 0.0));
    float f = Falloff(lightsSpot[i].Attenuation, lightsSpot[i].Radius, length(toLight)) * cone;
    vec4 c = lightsSpot[i].shadowMatrix * vec4(p, 1.0);
    vec3 s = c.xyz / c.w;
    // Outside the 200 x 200 square the map knows nothing: lit.
    float shadow = 1.0;
    if (!(s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z > 1.0))
        shadow = mix(0.3, 1.0, texture(shadowMap, vec3(s.xy, s.z - 0.0005)));
    return f * shadow * Shade(toLight, n, p, lightsSpot[i].IntDif, lightsSpot[i].IntSpec, albedo, specMap, shininess);
}

vec3 LaserLight(vec3 p, vec3 n, vec3 albedo)
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < NumLasers; ++i)
    {
        vec3 a = lasers[i].startPos, b = lasers[i].endPos;
        vec3 ab = b - a;
        float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 0.0001), 0.0, 1.0);
        vec3 toLaser = a + t * ab - p;
        float d = length(toLaser);
        float nl = d > 0.0001 ? max(dot(n, toLaser / d), 0.0) : 1.0;
        sum += laserColor * albedo * nl / (1.0 + 0.15 * d * d);
    }
    return sum;
}

vec3 Grade(vec3 c)
{
    // Full saturation and no sepia leave the colour as it is.
    if (satVal == 1.0 && sepiaVal == 0.0)
        return c;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, satVal);
    vec3 sepia = vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)),
                      dot(c, vec3(0.272, 0.534, 0.131)));
    return mix(c, sepia, sepiaVal);
}

void main()
{
    // The render target has the G-buffer's size: each pixel reads its own texel, without filtering.
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 position = texelFetch(posTex, pixel, 0);
    if (position.w < 0.5)
    {
        // No geometry: the sky is the fog.
        outColor = vec4(Grade(fogColor), 1.0);
        return;
    }
    if (position.w > 1.5)
    {
        // Unlit surfaces (sky, self-lit multi-texture meshes) keep their own colour, without fog.
        outColor = vec4(Grade(texelFetch(diffuseTex, pixel, 0).rgb), 1.0);
        return;
    }
    vec3 p = position.xyz;
    vec4 normalSample = texelFetch(normalTex, pixel, 0);
    vec3 n = normalize(normalSample.xyz);
    // Materials keep their shininess in the normal's w; 0 means the default exponent.
    float shininess = normalSample.w >= 1.0 ? normalSample.w : 32.0;
    vec4 albedo = texelFetch(diffuseTex, pixel, 0);
    vec3 specMap = texelFetch(specularTex, pixel, 0).rgb;

    vec3 color = intAmb * albedo.rgb;
    color += sunColor * albedo.rgb * max(dot(n, -sunDir), 0.0);
    // Only the point lights listed for this pixel's tile can reach its surface; the list keeps slot order.
    ivec2 tile = ivec2(pixel.x / 16 * 33, pixel.y / 16);
    int listed = min(int(texelFetch(pointLightTiles, tile, 0).r), NumLights);
    for (int k = 0; k < listed; ++k)
    {
        int i = int(texelFetch(pointLightTiles, tile + ivec2(1 + k, 0), 0).r);
        vec3 toLight = lights[i].Position.xyz - p;
        float d = length(toLight);
        if (lights[i].Radius > 0.0 && d >= lights[i].Radius)
            continue;
        float f = Falloff(lights[i].Attenuation, lights[i].Radius, d);
        color += f * Shade(toLight, n, p, lights[i].IntDif, lights[i].IntSpec, albedo.rgb, specMap, shininess);
    }
    if (NumLightsSpot > 0)
        color += SpotShare(0, shadowSampler0, p, n, albedo.rgb, specMap, shininess);
    if (NumLightsSpot > 1)
        color += SpotShare(1, shadowSampler1, p, n, albedo.rgb, specMap, shininess);
    if (NumLightsSpot > 2)
        color += SpotShare(2, shadowSampler2, p, n, albedo.rgb, specMap, shininess);
    color += LaserLight(p, n, albedo.rgb);

    float fog = clamp((length(p) - minFog) / max(maxFog - minFog, 0.0001), 0.0, 1.0);
    color = mix(color, fogColor, fog);
    outColor = vec4(Grade(color), 1.0);
}
