// Texts of the active language as Qt strings.
#pragma once

#include "i18n/translator.h"

#include <QString>

namespace boxnaut {

inline QString Tx(const std::string& key) {
    return QString::fromStdString(Translate(key));
}

} // namespace boxnaut
