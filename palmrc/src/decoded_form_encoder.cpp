// Decoded objects back to the compiler's own form objects, so that they are encoded by the very
// code that encodes a script's forms.
#include "form.h"
#include "palmrc/form_decoder.h"

namespace palmrc {

namespace {

Rect toRect(const Bounds& b)
{
    return Rect{b.x, b.y, b.w, b.h};
}

Bytes toBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The two kind enums are matched by name. The return after the switch is reached only for a value
// outside the enum.
ObjectKind toKind(FormObjectKind kind)
{
    switch (kind) {
    case FormObjectKind::Field: return ObjectKind::Field;
    case FormObjectKind::Control: return ObjectKind::Control;
    case FormObjectKind::List: return ObjectKind::List;
    case FormObjectKind::Table: return ObjectKind::Table;
    case FormObjectKind::Label: return ObjectKind::Label;
    case FormObjectKind::Title: return ObjectKind::Title;
    case FormObjectKind::PopupLink: return ObjectKind::PopupLink;
    case FormObjectKind::GraffitiIndicator: return ObjectKind::Graffiti;
    case FormObjectKind::Gadget: return ObjectKind::Gadget;
    case FormObjectKind::ScrollBar: return ObjectKind::Scrollbar;
    }
    return ObjectKind::Field;
}

ControlStyle toStyle(ControlKind control)
{
    switch (control) {
    case ControlKind::Button: return ControlStyle::Button;
    case ControlKind::Checkbox: return ControlStyle::Checkbox;
    case ControlKind::PopupTrigger: return ControlStyle::PopupTrigger;
    case ControlKind::SelectorTrigger: return ControlStyle::SelectorTrigger;
    }
    return ControlStyle::Button;
}

// Copies every member whatever the kind, since the encoder uses only those of the object's kind.
// `enabled`, `leftAnchor`, `rowHeight` and `columnSpacing` have no FormObject counterpart and are
// not carried over. The auto sizes and visible-item settings keep their defaults.
FormObject toFormObject(const DecodedObject& d)
{
    FormObject o;
    o.kind = toKind(d.kind);
    o.style = toStyle(d.control);
    o.id = d.id;
    o.rect = toRect(d.bounds);
    o.font = d.font;
    o.usable = d.usable;
    o.text = toBytes(d.text);
    // Items are joined into one byte string, each followed by a zero byte. For example, {"A",
    // "Bc"} becomes A 0 B c 0 with itemCount 2.
    for (const std::string& item : d.items) {
        putText(o.itemText, item);
        putByte(o.itemText, 0);
    }
    o.itemCount = d.items.size();
    o.editable = d.editable;
    // The decoded flag says multiple lines while the compiler's says single line, so the value is
    // inverted.
    o.singleLine = !d.multipleLines;
    o.underlined = d.underlined;
    o.numeric = d.numeric;
    o.maxChars = d.maxChars;
    o.frame = d.framed;
    o.group = d.group;
    o.rows = d.rows;
    o.columns = static_cast<int>(d.columnWidths.size());
    o.columnWidths = d.columnWidths;
    o.value = d.value;
    o.minValue = d.minValue;
    o.maxValue = d.maxValue;
    o.pageSize = d.pageSize;
    o.listId = d.listId;
    return o;
}

} // namespace

// Builds the compiler's Form from the decoded one and hands it to the same encodeForm that
// compiles scripts. This is what lets decodeForm compare the result byte for byte with the data it
// read.
void encodeForm(const DecodedForm& decoded, Bytes& out)
{
    Form form;
    form.id = decoded.id;
    form.bounds = toRect(decoded.bounds);
    form.frame = decoded.framed;
    form.saveBehind = decoded.saveBehind;
    form.objects.reserve(decoded.objects.size());
    for (const DecodedObject& object : decoded.objects)
        form.objects.push_back(toFormObject(object));
    encodeForm(form, out);
}

// Only the first title counts.
std::string formTitle(const DecodedForm& form)
{
    for (const DecodedObject& object : form.objects)
        if (object.kind == FormObjectKind::Title)
            return object.text;
    return {};
}

} // namespace palmrc
