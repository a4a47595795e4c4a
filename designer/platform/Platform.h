#pragma once

#include "FileDialogService.h"
#include "InputService.h"
#include "MessageService.h"
#include "PrintService.h"
#include "ProcessService.h"
#include "ShellService.h"

namespace tessaly {

// The desktop services a window or command needs, handed over as one bundle.
struct Platform {
    MessageService& messages;
    InputService& input;
    FileDialogService& files;
    ShellService& shell;
    ProcessService& processes;
    PrintService& printing;
};

} // namespace tessaly
