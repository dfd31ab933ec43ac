// Step 1 of the installation wizard: folder tree, volume list, file list and filter list.
#include "library/install_select.h"

#include "library/install_work.h"
#include "library/library_places.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace boxnaut {

namespace {

const char* const DefaultPatterns = "*.lp0;*.dat";

QString CleanFolder(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

bool IsInside(const QString& folder, const QString& root) {
    if (root == "/") return folder.startsWith('/');
    return folder == root || folder.startsWith(root + '/');
}

} // namespace

TSelectLevelsetToInstall::TSelectLevelsetToInstall(QWidget* parent) : QDialog(parent) {
    setObjectName("SelectLevelsetToInstall");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(514, 367);

    DirModel = new QFileSystemModel(this);
    DirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    DirModel->setRootPath("/");
    FileModel = new QFileSystemModel(this);
    FileModel->setFilter(QDir::Files);
    // Files that do not match are hidden, not greyed out.
    FileModel->setNameFilterDisables(false);

    DirBox = new QGroupBox(this);
    DirBox->setObjectName("DirBox");
    DirectoryListBox1 = new QTreeView(DirBox);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(DirModel);
    DirectoryListBox1->setHeaderHidden(true);
    for (int column = 1; column < DirModel->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    DriveComboBox1 = new QComboBox(DirBox);
    DriveComboBox1->setObjectName("DriveComboBox1");
    auto* dirLayout = new QVBoxLayout(DirBox);
    dirLayout->addWidget(DirectoryListBox1);
    dirLayout->addWidget(DriveComboBox1);

    LevelsetBox = new QGroupBox(this);
    LevelsetBox->setObjectName("LevelsetBox");
    FileListBox1 = new QListView(LevelsetBox);
    FileListBox1->setObjectName("FileListBox1");
    FileListBox1->setModel(FileModel);
    FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FilterComboBox1 = new QComboBox(LevelsetBox);
    FilterComboBox1->setObjectName("FilterComboBox1");
    auto* fileLayout = new QVBoxLayout(LevelsetBox);
    fileLayout->addWidget(FileListBox1);
    fileLayout->addWidget(FilterComboBox1);

    PrevButton = new QPushButton(this);
    PrevButton->setObjectName("PrevButton");
    PrevButton->setEnabled(false);
    Nextbutton = new QPushButton(this);
    Nextbutton->setObjectName("Nextbutton");
    Nextbutton->setDefault(true);
    Nextbutton->setEnabled(false);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName("CancelButton");

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(DirBox, 1);
    boxes->addWidget(LevelsetBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrevButton);
    buttons->addWidget(Nextbutton);
    buttons->addSpacing(12);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);

    FillDrives();
    FillFilters();
    FilterComboBox1Change(FilterComboBox1->currentIndex());

    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { DirectoryListBox1Change(current); });
    connect(DriveComboBox1, &QComboBox::activated, this,
            &TSelectLevelsetToInstall::DriveComboBox1Change);
    connect(FilterComboBox1, &QComboBox::activated, this,
            &TSelectLevelsetToInstall::FilterComboBox1Change);
    connect(FileListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSelectLevelsetToInstall::FileListBox1Change);
    connect(Nextbutton, &QPushButton::clicked, this, [this] { done(WizardNext); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(WizardCancel); });

    SetFolder(QDir::homePath());
    ApplyTexts();
}

void TSelectLevelsetToInstall::ApplyTexts() {
    setWindowTitle(LibText("ILScaption"));
    DirBox->setTitle(EscapeAmpersands(LibText("ILSdirbox")));
    LevelsetBox->setTitle(EscapeAmpersands(LibText("ILSlevelsetbox")));
    DirectoryListBox1->setToolTip(LibText("ILSDirHint"));
    DriveComboBox1->setToolTip(LibText("ILSDriveHint"));
    FileListBox1->setToolTip(LibText("ILSFileHint"));
    FilterComboBox1->setToolTip(LibText("ILSFilterHint"));
    PrevButton->setText(EscapeAmpersands(LibText("ILSPrev")));
    PrevButton->setToolTip(LibText("ILSPrevHint"));
    Nextbutton->setText(EscapeAmpersands(LibText("ILSNext")));
    Nextbutton->setToolTip(LibText("ILSNextHint"));
    CancelButton->setText(EscapeAmpersands(LibText("ILSCancel")));
    CancelButton->setToolTip(LibText("ILSCancelHint"));
    FillFilters();
}

void TSelectLevelsetToInstall::showEvent(QShowEvent* event) {
    ApplyTexts();
    // Volumes come and go between runs of the wizard.
    FillDrives();
    QDialog::showEvent(event);
}

void TSelectLevelsetToInstall::FillDrives() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) roots << CleanFolder(volume.rootPath());
    roots << "/";
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    DriveComboBox1->clear();
    DriveComboBox1->addItems(roots);
    DriveComboBox1->setCurrentIndex(
        std::max(0, static_cast<int>(roots.indexOf(DriveOf(CurrentFolder)))));
}

void TSelectLevelsetToInstall::FillFilters() {
    const int chosen = FilterComboBox1->currentIndex();
    FilterComboBox1->clear();
    // Description and pattern pairs, separated by "|".
    const QStringList parts = LibText("ILSFilter").split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        FilterComboBox1->addItem(parts[i], parts[i + 1]);
    if (FilterComboBox1->count() == 0) FilterComboBox1->addItem(DefaultPatterns, DefaultPatterns);
    FilterComboBox1->setCurrentIndex(chosen >= 0 && chosen < FilterComboBox1->count() ? chosen : 0);
}

QStringList TSelectLevelsetToInstall::NameFilters() const {
    return FileModel->nameFilters();
}

void TSelectLevelsetToInstall::FilterComboBox1Change(int index) {
    const QString patterns =
        index >= 0 ? FilterComboBox1->itemData(index).toString() : QString(DefaultPatterns);
    QStringList filters;
    for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        // "*.*" means every file, also those without a dot.
        filters << (trimmed == "*.*" ? QString("*") : trimmed);
    }
    FileModel->setNameFilters(filters);
    FileListBox1->clearSelection();
    FileListBox1Change();
}

QString TSelectLevelsetToInstall::DriveOf(const QString& folder) const {
    QString best = "/";
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        const QString root = DriveComboBox1->itemText(i);
        if (IsInside(folder, root) && root.size() > best.size()) best = root;
    }
    return best;
}

void TSelectLevelsetToInstall::DriveComboBox1Change(int index) {
    if (index >= 0) SetFolder(DriveComboBox1->itemText(index));
}

void TSelectLevelsetToInstall::SetFolder(const QString& folder) {
    const QString clean = CleanFolder(folder);
    if (!QFileInfo(clean).isDir()) return;
    const QString drive = DriveOf(clean);
    if (drive != TreeRoot) {
        TreeRoot = drive;
        DirectoryListBox1->setRootIndex(DirModel->index(drive));
    }
    DriveComboBox1->setCurrentIndex(std::max(0, DriveComboBox1->findText(drive)));
    const QModelIndex index = DirModel->index(clean);
    if (clean != drive) {
        DirectoryListBox1->setCurrentIndex(index);
        DirectoryListBox1->expand(index);
        DirectoryListBox1->scrollTo(index);
    }
    DirectoryListBox1Change(index);
}

void TSelectLevelsetToInstall::DirectoryListBox1Change(const QModelIndex& current) {
    const QString folder = current.isValid() ? DirModel->filePath(current) : TreeRoot;
    if (folder.isEmpty() || folder == CurrentFolder) return;
    CurrentFolder = folder;
    FileModel->setRootPath(folder);
    FileModel->sort(0, Qt::AscendingOrder);
    FileListBox1->setRootIndex(FileModel->index(folder));
    FileListBox1->clearSelection();
    FileListBox1Change();
}

QStringList TSelectLevelsetToInstall::SelectedFiles() const {
    QModelIndexList selected = FileListBox1->selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList files;
    const QString folder = CurrentFolder.endsWith('/') ? CurrentFolder : CurrentFolder + '/';
    for (const QModelIndex& index : selected)
        if (index.column() == 0 && index.parent() == FileListBox1->rootIndex())
            files << folder + FileModel->fileName(index);
    return files;
}

void TSelectLevelsetToInstall::FileListBox1Change() {
    Nextbutton->setEnabled(!SelectedFiles().isEmpty());
}

} // namespace boxnaut
