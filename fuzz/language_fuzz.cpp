// Fuzzes language files and Unquote: every language found must activate, and every text must
// come back as the first matching line's value, unquoted.
#include "app/my_ini_file.h"
#include "fuzz_support.h"
#include "i18n/language_files.h"

#include <string>
#include <vector>

using namespace boxnaut;
using namespace fuzz;

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

void CheckUnquote(const std::string& value) {
    const std::string plain = Unquote(value);
    // Both replacements shorten the text; a quote pair only goes when it encloses the whole.
    FUZZ_CHECK(plain.size() <= value.size());
    if (value.find('"') == std::string::npos) FUZZ_CHECK(plain == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckUnquote(text);

    const std::string path = ScratchFile("fuzz.lng", data, size);
    TLNGfiles files((ScratchFolder::Path() / "*.LNG").string(), "1.5");
    FUZZ_CHECK(ValidUtf8(files.GetSelectPrompt()));
    const TMyIniFile ini(path);
    for (int i = 0; i < files.GetLanguageCount(); ++i) {
        const TLanguageInfo info = files.GetLanguageByIndex(i);
        FUZZ_CHECK(info.code != 0 && !info.name.empty() && info.file == path);
        FUZZ_CHECK(ValidUtf8(info.name) && ValidUtf8(info.helpFile));
        FUZZ_CHECK(files.SetLanguage(info.code));
        FUZZ_CHECK(files.GetLanguageCode() == info.code);
        FUZZ_CHECK(files.GetLanguageName() == files.GetLanguageByCode(info.code).name);

        std::vector<std::string> lines;
        ini.ReadSectionValues(files.GetLanguageByCode(info.code).section, lines);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::size_t eq = lines[k].find('=');
            if (eq == std::string::npos) continue;
            const std::string key = lines[k].substr(0, eq);
            std::string first;
            for (std::size_t j = 0; j <= k; ++j) {
                const std::size_t e = lines[j].find('=');
                if (e != std::string::npos && Lower(lines[j].substr(0, e)) == Lower(key)) {
                    first = lines[j].substr(e + 1);
                    break;
                }
            }
            CheckUnquote(first);
            FUZZ_CHECK(files.TranslateRaw(key) == Unquote(first));
            FUZZ_CHECK(ValidUtf8(files.Translate(key)));
        }
    }
    FUZZ_CHECK(!files.SetLanguage(0) && files.GetLanguageCode() == 0);
    FUZZ_CHECK(files.Translate("Caption") == "Caption");
    return 0;
}
