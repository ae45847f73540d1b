#pragma once

#include <functional>

// A callback without arguments or result: a dialog button's action, a toast's finish action.
using Action = std::function<void()>;
