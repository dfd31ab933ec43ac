// The shipped help files: one per shipped language, named by its "helpfile" text, complete
// and consistent, and copied next to the program by the build.
#include "i18n/language_files.h"
#include "windows/help_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocument>

using namespace boxnaut;

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSet<QString> Captures(const QString& text, const QString& pattern) {
    QSet<QString> found;
    const QRegularExpression expression(pattern);
    for (auto it = expression.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(1));
    return found;
}

TEST(ShippedHelp, EveryLanguageNamesItsOwnCompleteHelpFile) {
    TLNGfiles languages(std::string(BOXNAUT_LANGUAGE_DIR) + "/*.lng", "1.5");
    ASSERT_EQ(languages.GetLanguageCount(), 2);
    QSet<QString> names;
    for (const TLanguageInfo& language : languages.Languages()) {
        SCOPED_TRACE(language.name);
        const QString name = QString::fromStdString(language.helpFile);
        ASSERT_TRUE(name.endsWith(".html")) << language.helpFile;
        names.insert(name);

        const QByteArray bytes = Contents(QString(BOXNAUT_HELP_DIR) + "/" + name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(Contents(QString(BOXNAUT_PROGRAM_DIR) + "/" + name), bytes)
            << "the build puts the help file next to the program";
        EXPECT_EQ(LocateHelpFile(name, QString(BOXNAUT_PROGRAM_DIR) + "/"),
                  QString(BOXNAUT_PROGRAM_DIR) + "/" + name);

        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString html = decoder(bytes);
        EXPECT_FALSE(decoder.hasError()) << "the help file is UTF-8";
        EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));

        const QSet<QString> anchors = Captures(html, "<a name=\"([^\"]+)\"");
        EXPECT_TRUE(anchors.contains(TopicAnchor(1000)));
        for (const QString& target : Captures(html, "href=\"#([^\"]+)\""))
            EXPECT_TRUE(anchors.contains(target))
                << "link to a missing anchor: " << target.toStdString();
        EXPECT_EQ(Captures(html, "href=\"([^#][^\"]*)\"").size(), 0) << "no links leave the file";

        // It is a manual, not a placeholder: it tells about every file the program keeps.
        QTextDocument document;
        document.setHtml(html);
        const QString text = document.toPlainText();
        EXPECT_GT(text.size(), 20000);
        for (const QString& file :
             {QString("Boxnaut.INI"), QString(".lp0"), QString(".MOV"), QString(".cms"),
              QString("Tiles.INI"), QString(".lng"), QString(".dat"), name})
            EXPECT_TRUE(text.contains(file)) << file.toStdString();
    }
    EXPECT_EQ(names.size(), 2) << "each language has a help file of its own";
    EXPECT_TRUE(names.contains(DefaultHelpFileName));
}

} // namespace
