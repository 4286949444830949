#pragma once

#include "core/OperationTable.h"

namespace pixelora {

// For fakes that take every operation through CallOperation.
inline const OperationTable noOperations {};

} // namespace pixelora
