#pragma once

#include "DesignerError.h"

#include <functional>

// The number of the program error an action raises, 0 when it raises none.
inline int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const tessaly::DesignerError& error) {
        return error.number();
    }
    return 0;
}
