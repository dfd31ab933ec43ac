// The display options: tile set, background pictures and their draw modes, the background
// switch and square fields, each laying the views out again.
#include "app/boxnaut_form.h"

#include "app/app_text.h"
#include "display/backgrounds.h"
#include "display/play_field_view.h"
#include "engine/player.h"

#include <QCheckBox>
#include <QComboBox>

namespace boxnaut {

void TBoxnautForm::ReLayoutViews() {
    ForceRebuild = true;
    LayoutFields();
    PreviewItem = nullptr;
    ForceRebuild = false;
    if (LevelSet && PreviewPlayer) UpdatePreview();
}

void TBoxnautForm::TileSetBoxChange() {
    const QString shown = TileSetBox->currentText();
    for (const QString& entry : TileCatalogue) {
        if (entry.section('=', 1) != shown) continue;
        const QString previous = Options.TileSet;
        Options.TileSet = entry.section('=', 0, 0);
        if (GraphicSet) LoadCurrentTileSet(previous);
        // The box shows the set in use, also after a fallback or a failure.
        ShowTileSetChoice();
        ReLayoutViews();
        return;
    }
}

void TBoxnautForm::BackGrCheckClick() {
    for (size_t type = 1; type <= 4; ++type) {
        BackgroundLists[type]->setEnabled(BackGrCheck->isChecked());
        BackgroundModeLists[type]->setEnabled(BackGrCheck->isChecked());
    }
}

void TBoxnautForm::BackGrCheckExit() {
    if (BackGrCheck->isChecked() == BackgroundOn) return;
    ForceRebuild = true;
    BackgroundOn = Options.Background = BackGrCheck->isChecked();
    LayoutFields();
    PreviewItem = nullptr;
    // The preview timer clears ForceRebuild once the preview was laid out again.
    if (LevelSet && PreviewPlayer) UpdatePreview();
}

void TBoxnautForm::BackgroundListChange(int type) {
    const auto t = static_cast<size_t>(type);
    QComboBox* list = BackgroundLists[t];
    const QString text = list->currentText();
    QString& name = Options.BackgroundNames[t];
    name.clear();
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            if (list->itemText(i) != Tx("NoBackground")) name = list->itemText(i);
            break;
        }
    LoadBackground(type);
    if (BackgroundOn) ReLayoutViews();
}

void TBoxnautForm::DrawModeListChange(int type) {
    const int index = BackgroundModeLists[static_cast<size_t>(type)]->currentIndex();
    if (index < 0) return;
    BackgroundModes[static_cast<size_t>(type)] = static_cast<uint8_t>(index);
    Options.BackgroundDrawModes[static_cast<size_t>(type)] = static_cast<uint8_t>(index);
    if (BackgroundOn) ReLayoutViews();
}

void TBoxnautForm::SquareFieldExit() {
    if (SquareField->isChecked() == Options.Square) return;
    ForceRebuild = true;
    Options.Square = SquareField->isChecked();
    LayoutFields();
    PreviewPaintbox->SetKeepAspect(Options.Square);
    PreviewItem = nullptr;
    // The preview timer clears ForceRebuild once the preview was laid out again.
    if (LevelSet && PreviewPlayer) UpdatePreview();
}

} // namespace boxnaut
