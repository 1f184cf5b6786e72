// The meta-object of CaptureActions is generated from the header next to this file.
#include "app/features/capture/capture_actions.hpp"
