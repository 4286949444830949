#pragma once

#include "core/Object.h"
#include "core/Singleton.h"

namespace pixelora {

class Vibrator;

// Short vibrations on button presses, through the platform's vibration service if there is one.
class EasyVibro : public Object, public Singleton<EasyVibro> {
public:
    EasyVibro();

    // Opens the vibration service.
    void Start() override;

    void Vibrate();
    bool HasVibrator();
    void Cancel();

private:
    Vibrator* vibrator { nullptr };
};

} // namespace pixelora
