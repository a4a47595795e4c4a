/*
 * Builds one question's script the way Create writes it, compiles it in memory with palmrc and
 * decodes the form and navigation resources the compiler produced. Each stage that fails fills
 * error and returns at once with ok still false, so callers only need to check ok. The form and
 * navigation are moved out of the decode results only after every stage has succeeded.
 */
#include "QuestionForm.h"

#include "ScriptText.h"
#include "ScriptWriter.h"
#include "palmrc/compiler.h"

#include <string_view>

namespace tessaly {

namespace {

// A linear search over the compiled resources by type code and id; it gives null when none match.
const palmrc::Resource* findResource(const palmrc::CompileResult& compiled, const char* type, int id)
{
    const palmrc::ResourceType wanted = palmrc::makeType(type);
    for (const palmrc::Resource& r : compiled.resources) {
        if (r.type == wanted && r.id == id)
            return &r;
    }
    return nullptr;
}

} // namespace

QuestionForm compileQuestionForm(
    int formNumber, const QString& title, const QString& question, const QString& type, const QStringList& items)
{
    QuestionForm result;
    const QByteArray script = encodeScriptText(questionFormScript(formNumber, title, question, type, items));
    const palmrc::CompileResult compiled
        = palmrc::compileScript(std::string_view(script.constData(), std::size_t(script.size())));
    if (!compiled.ok) {
        // The last diagnostic is kept as the reason; a failed compile that gave none gets a fixed
        // message.
        result.error = compiled.diagnostics.empty() ? std::string("the script does not compile")
                                                    : compiled.diagnostics.back().text;
        return result;
    }
    const palmrc::Resource* formResource = findResource(compiled, "tFRM", formNumber);
    const palmrc::Resource* navigationResource = findResource(compiled, "fnav", formNumber);
    // Both resources must exist under the question's number, because the script names the form and
    // its navigation table with that same number.
    if (!formResource || !navigationResource) {
        result.error = "the script has no form " + std::to_string(formNumber);
        return result;
    }
    palmrc::FormDecodeResult form = palmrc::decodeForm(formResource->data);
    palmrc::NavigationDecodeResult navigation = palmrc::decodeNavigation(navigationResource->data);
    if (!form.ok || !navigation.ok) {
        // When both decodes fail, the form's error is the one reported.
        result.error = form.ok ? navigation.error : form.error;
        return result;
    }
    result.ok = true;
    result.form = std::move(form.form);
    result.navigation = std::move(navigation.navigation);
    return result;
}

} // namespace tessaly
