#pragma once

#include "ProcessService.h"

namespace tessaly {

// Runs processes with QProcess: a program and its arguments, no shell in between.
class QtProcessService : public ProcessService {
public:
    ProcessOutcome runAndWait(const ProcessRequest& request) override;
};

} // namespace tessaly
