// The translator that knows no language: every caption shows its key.
#include "i18n/translator.h"

namespace boxnaut {

std::unique_ptr<TTranslator> Translator;

int TTranslator::GetLanguageCount() const {
    return 0;
}

TLanguageInfo TTranslator::GetLanguageByIndex(int) const {
    return {};
}

TLanguageInfo TTranslator::GetLanguageByCode(int) const {
    return {};
}

bool TTranslator::SetLanguage(int) {
    return false;
}

std::string TTranslator::GetLanguageName() const {
    return {};
}

int TTranslator::GetLanguageCode() const {
    return -1;
}

std::string TTranslator::GetSelectPrompt() const {
    return "Sprache / Language";
}

std::string TTranslator::Translate(const std::string& key) const {
    return key;
}

std::string TTranslator::TranslateRaw(const std::string& key) const {
    return key;
}

std::string Translate(const std::string& key) {
    return Translator ? Translator->Translate(key) : key;
}

} // namespace boxnaut
