#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly::phone {

struct PhoneFormPlan;

// The plan as an XLSForm workbook (.xlsx) with its three sheets: "survey" (type, name, label, hint,
// appearance, constraint; a begin_group/end_group pair with appearance field-list around each
// question), "choices" (list_name, name, label) and "settings" (form_title, form_id, version). The
// same plan always gives the same bytes. None when the workbook cannot be made; `*error` says why.
std::optional<QByteArray> xlsformBytes(const PhoneFormPlan& plan, QString* error);

} // namespace tessaly::phone
