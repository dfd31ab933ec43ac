// The information screen: one window, texts fetched on every showing, the version box.
#include "windows/info_screen.h"
#include "windows/title_pictures.h"
#include "windows/version_box.h"

#include "fake_translator.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace boxnaut;

namespace {

TFakeTranslator::TTexts Language(const std::string& tag) {
    TFakeTranslator::TTexts texts;
    for (const char* key : {"InfoScreen", "forWin95", "version", "Copyright", "AllRightsReserved",
                            "Info1", "Info2", "Info3", "Info4", "Info5", "OKbtn"})
        texts[key] = tag + " " + key;
    return texts;
}

QStringList Shown(const TInfoScreen& screen) {
    QStringList texts{screen.windowTitle(), screen.forWin95->text(), screen.version->text(),
                      screen.Copyright->text(), screen.AllRightsReserved->text()};
    for (const QLabel* line : screen.Info)
        texts << line->text();
    texts << screen.OKButton->text();
    return texts;
}

QStringList Expected(const QString& tag) {
    QStringList texts;
    for (const char* key : {"InfoScreen", "forWin95", "version", "Copyright", "AllRightsReserved",
                            "Info1", "Info2", "Info3", "Info4", "Info5", "OKbtn"})
        texts << tag + " " + key;
    return texts;
}

TEST(InfoScreen, OpenedTwiceItIsTheSameWindowWithTextsOfTheLanguageNowActive) {
    TScopedTranslator translator({{1, Language("en")}, {2, Language("de")}});
    TInfoScreen* screen = TInfoScreen::Instance();
    int shown = 0;
    QStringList seen;
    screen->RunModal = [&](QDialog& dialog) {
        ++shown;
        seen = Shown(static_cast<TInfoScreen&>(dialog));
        return int(QDialog::Accepted);
    };
    screen->ShowInfo();
    EXPECT_EQ(seen, Expected("en"));
    translator->SetLanguage(2);
    EXPECT_EQ(TInfoScreen::Instance(), screen);
    TInfoScreen::Instance()->ShowInfo();
    EXPECT_EQ(seen, Expected("de"));
    EXPECT_EQ(shown, 2);
}

TEST(InfoScreen, IsAFixedDialogWithTheLogoAndClosesWithItsButtonOrEscape) {
    TScopedTranslator translator({{1, Language("en")}});
    TInfoScreen screen;
    EXPECT_EQ(screen.size(), QSize(417, 229));
    EXPECT_EQ(screen.minimumSize(), screen.maximumSize());
    ASSERT_FALSE(screen.Logo->pixmap().isNull());
    EXPECT_EQ(screen.Logo->pixmap().size(), QSize(LogoWidth, LogoHeight));
    EXPECT_TRUE(screen.OKButton->isDefault());
    for (int key : {0, int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        QTimer::singleShot(0, &screen, [&screen, key] {
            if (key == 0)
                QTest::mouseClick(screen.OKButton, Qt::LeftButton);
            else
                QTest::keyClick(&screen, Qt::Key(key));
        });
        screen.ShowInfo(); // the real modal loop, ended by the click or the key
        EXPECT_FALSE(screen.isVisible()) << key;
    }
}

TEST(InfoScreen, ADoubleClickOnTheVersionOpensTheVersionBox) {
    TScopedTranslator translator({{1, Language("en")}});
    TInfoScreen screen;
    screen.ApplyTexts();
    QString caption, text;
    int boxes = 0;
    screen.ShowVersionBox = [&](QWidget* parent, const QString& c, const QString& t) {
        EXPECT_EQ(parent, &screen);
        caption = c;
        text = t;
        ++boxes;
    };
    QTest::mouseClick(screen.version, Qt::LeftButton);
    EXPECT_EQ(boxes, 0);
    QTest::mouseDClick(screen.version, Qt::LeftButton);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(caption, VersionBoxCaption());
    EXPECT_EQ(text, VersionBoxText());
    // Name and platform, version with build and date, rights, source size, compiler.
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("Boxnaut for Linux"));
    EXPECT_TRUE(QRegularExpression("^Version 1\\.5\\.0, build \\d+ of \\d{4}-\\d\\d-\\d\\d$")
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    EXPECT_TRUE(QRegularExpression("^Source code: [1-9]\\d* lines").match(lines[4]).hasMatch());
    EXPECT_TRUE(lines[5].startsWith("Compiled with "));
}

} // namespace
