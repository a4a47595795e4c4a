#include "DesignerError.h"

namespace tessaly {

// m_utf8 is initialized from m_description, which works because m_description is declared first;
// what() returns those bytes and stays valid while the error lives.
DesignerError::DesignerError(int number, QString description)
    : m_number(number), m_description(std::move(description)), m_utf8(m_description.toUtf8())
{}

const char* DesignerError::what() const noexcept
{
    return m_utf8.constData();
}

} // namespace tessaly
