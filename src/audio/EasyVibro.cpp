/*
 * Vibrates for the saved duration when the saved vibration setting is 1 and the platform has a
 * vibrator. Vibrate cancels the running vibration before starting another, and HasVibrator guards
 * the other methods against a null pointer.
 */
#include "audio/EasyVibro.h"

#include "platform/CallRecord.h"
#include "platform/Platform.h"
#include "platform/Vibrator.h"
#include "save/SaveManager.h"

#include <string>

namespace pixelora {

EasyVibro::EasyVibro()
    : Object("EasyVibro")
    , vibrator(Platform::Current().vibrator)
{
    EnableUpdate();
}

void EasyVibro::Start()
{
    // Only the first frame's work: no per-frame handler after it.
    DisableUpdate();
    // Read again because Platform's vibrator may have changed since construction.
    vibrator = Platform::Current().vibrator;
}

bool EasyVibro::HasVibrator() { return vibrator != nullptr && vibrator->HasVibrator(); }

void EasyVibro::Cancel()
{
    if (HasVibrator())
        vibrator->Cancel();
}

void EasyVibro::Vibrate()
{
    if (SaveManager::vibration != 1)
        return;
    Cancel();
    if (!HasVibrator())
        return;
    vibrator->Vibrate(SaveManager::vibrateDuration);
    CallRecord::Add("Vibrate " + std::to_string(SaveManager::vibrateDuration));
}

} // namespace pixelora
