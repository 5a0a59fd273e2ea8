#include "audio/VoiceHandle.h"

namespace
{
SoundDevice& Device() { return SoundDevice::Instance(); }
}

// A voice is deleted only after its channel was stopped, so a live channel generation means a live voice.
Voice* VoiceHandle::Get() const { return voice && Device().IsPlaying(channel) ? voice : nullptr; }

bool VoiceHandle::IsPlaying() const { return Device().IsPlaying(channel); }

bool VoiceHandle::IsPaused() const { return Device().GetPaused(channel); }

void VoiceHandle::Pause() const { Device().SetPaused(channel, true); }

void VoiceHandle::Resume() const { Device().SetPaused(channel, false); }

void VoiceHandle::Stop() const { Device().Stop(channel); }
