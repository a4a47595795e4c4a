#pragma once

#include <functional>

class QDialog;

namespace tessaly {

// Opens the program's own modal dialogs (wizard, properties, welcome, About). Tests install a
// handler that drives the dialog and answers instead of running a modal loop.
class DialogRunner {
public:
    using Handler = std::function<int(QDialog&)>;

    int exec(QDialog& dialog);
    void setHandler(Handler handler) { m_handler = std::move(handler); }

private:
    Handler m_handler;
};

} // namespace tessaly
