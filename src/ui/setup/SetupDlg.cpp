/*
 * The setup dialog: six pages in a stacked widget, switched by a tab bar beneath them, edit the
 * program's settings held in AppState. Each time the dialog is shown, FormActivate fills the
 * fields from the settings and reads the engine options file. Apply writes the fields back,
 * rewrites the options file when it was read, and emits SettingsChanged with the units in force
 * before. OK, Cancel, Escape and the close button all apply, and Store also writes the defaults
 * file. The bitmap and style handlers write their settings at once, without waiting for Apply.
 */
#include "ui/setup/SetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/TextUtils.h"
#include "core/setup/SetupValues.h"
#include "core/shell/AppState.h"
#include "platform/QtText.h"
#include "ui/setup/ButtonGlyph.h"
#include "ui/setup/ColourSwatch.h"
#include "ui/shell/Services.h"

namespace velmoran {
namespace {

// The low byte is red, the next green and the third blue, so 0x0000FF gives pure red and 0xFF0000
// pure blue; any higher byte is ignored.
QColor FromSettingsColour(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// The inverse of FromSettingsColour: red in the low byte, then green, then blue, with the top byte
// zero.
std::uint32_t ToSettingsColour(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
         (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// Sets an object name and returns the widget, so a widget can be made, named and stored in one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The settings keep so many characters of a text; the field takes no more,
// so nothing is cut unseen when the values are applied.
void LimitToSettingsText(QLineEdit& edit) { edit.setMaxLength(static_cast<int>(kMaxText)); }

// A settings text field at least 320 pixels wide, starting with `initial`.
QLineEdit* Edit(QWidget* parent, const char* name, const char* initial) {
  auto* edit = Named(new QLineEdit(QLatin1String(initial), parent), name);
  edit->setMinimumWidth(320);
  LimitToSettingsText(*edit);
  return edit;
}

}  // namespace

TSetupDlg::TSetupDlg(UiServices& services, AppState& state, QWidget* parent)
    : QDialog(parent), services_(services), state_(state) {
  setObjectName(QStringLiteral("SetupDlg"));
  setWindowTitle(QStringLiteral("VELMORAN Setup"));

  Notebook = Named(new QStackedWidget(this), "Notebook");
  TabSet = Named(new QTabBar(this), "TabSet");
  TabSet->setShape(QTabBar::RoundedSouth);
  // The order here fixes both the page index and the tab index, which TabSetClick relies on being
  // the same.
  const std::pair<const char*, QWidget*> pages[] = {{"Config", ConfigPage()},   {"PANORA", PanoraPage()},
                                                    {"Compile", CompilePage()}, {"Directories", DirectoriesPage()},
                                                    {"Links", LinksPage()},     {"Font", FontPage()}};
  // The tab strip takes the notebook's page captions.
  for (const auto& [caption, page] : pages) {
    page->setObjectName(QLatin1String(caption));
    Notebook->addWidget(page);
    TabSet->addTab(QLatin1String(caption));
  }
  connect(TabSet, &QTabBar::currentChanged, this, &TSetupDlg::TabSetClick);

  OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
  Store = Named(new QPushButton(QStringLiteral("Store"), this), "Store");
  connect(OKBtn, &QPushButton::clicked, this, &TSetupDlg::OKBtnClick);
  // Cancel is wired to the same handler as OK, so it also applies the fields.
  connect(CancelBtn, &QPushButton::clicked, this, &TSetupDlg::OKBtnClick);
  connect(Store, &QPushButton::clicked, this, &TSetupDlg::StoreClick);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(Store);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(Notebook);
  left->addWidget(TabSet);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
}

QWidget* TSetupDlg::ConfigPage() {
  auto* page = new QWidget;
  auto* group = Named(new QGroupBox(QStringLiteral("Configure"), page), "ConfigureGroup");
  // The position of each entry is its index in EngineOptions, which FormActivate reads and Apply
  // writes; there is one entry for each of the kEngineOptionCount options.
  static constexpr std::array<std::pair<const char*, const char*>, kEngineOptionCount> kOptions{{
      {"SimStatus", "Display Simulation Status"},
      {"WriteHeader", "Write SOLVIK Header"},
      {"WriteLabels", "Write Printer Labels"},
      {"WriteUnits", "Write Output Units"},
      {"CheckUnlinked", "Check for Unlinked Subroutines"},
      {"CheckInputOutput", "Check Input-Output Connections"},
      {"PrintWarnings", "Print Warning Messages"},
  }};
  auto* box = new QVBoxLayout(group);
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    Options[i] = Named(new QCheckBox(QLatin1String(kOptions[i].second), group), kOptions[i].first);
    box->addWidget(Options[i]);
  }
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* TSetupDlg::PanoraPage() {
  auto* page = new QWidget;
  auto* units = Named(new QGroupBox(QStringLiteral("Units"), page), "UnitsGroup");
  SIB = Named(new QRadioButton(QStringLiteral("Primary units"), units), "SIB");
  English = Named(new QRadioButton(QStringLiteral("Secondary units"), units), "English");
  // This is only the starting state; FormActivate sets the real units whenever the dialog is
  // shown.
  SIB->setChecked(true);
  auto* unitBox = new QVBoxLayout(units);
  unitBox->addWidget(SIB);
  unitBox->addWidget(English);
  auto* include = Named(new QGroupBox(QStringLiteral("Include Defaults"), page), "IncludeGroup");
  Header = Named(new QCheckBox(QStringLiteral("Header"), include), "Header");
  Simulationcard = Named(new QCheckBox(QStringLiteral("Simulation card"), include), "Simulationcard");
  auto* includeBox = new QVBoxLayout(include);
  includeBox->addWidget(Header);
  includeBox->addWidget(Simulationcard);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(units);
  layout->addWidget(include);
  layout->addStretch();
  return page;
}

QWidget* TSetupDlg::CompilePage() {
  auto* page = new QWidget;
  auto* group = Named(new QGroupBox(QStringLiteral("Compiler"), page), "CompilerGroup");
  Compile = Edit(group, "Compile", "\\F32\\BIN\\FL32.EXE /c");
  Build = Edit(group, "Build", "\\F32\\BIN\\MAKE.EXE /S /F MAKSLV.DAT UPDATE");
  DOSCommand = Edit(group, "DOSCommand", "");
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Compile"), Compile);
  form->addRow(QStringLiteral("Rebuild"), Build);
  form->addRow(QStringLiteral("User Command"), DOSCommand);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* TSetupDlg::DirectoriesPage() {
  auto* page = new QWidget;
  auto* group = Named(new QGroupBox(QStringLiteral("Directories"), page), "DirectoriesGroup");
  // Each row gives the object name, the label text and the starting text of one directory field; a
  // field's index in Directories matches SetupValues::directories.
  static constexpr std::array<std::array<const char*, 3>, 6> kRows{{
      {"SOLVIK", "SOLVIK", "C:\\SOLVIK15"},
      {"KAPRINX", "KAPRIN", "C:\\SOLVIK15\\KAPRIN40"},
      {"LOMBEX", "LOMBEX", "C:\\SOLVIK15\\LOMBEX40"},
      {"VARNOSTE", "VARNOSTE", "C:\\SOLVIK15\\UPDATE"},
      {"QUIL", "QUIL", "C:\\SOLVIK15\\QUIL"},
      {"TABLON", "TABLON", "C:\\SOLVIK15\\TABLON"},
  }};
  auto* form = new QFormLayout(group);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    Directories[i] = Edit(group, kRows[i][0], kRows[i][2]);
    auto* label = new QLabel(QLatin1String(kRows[i][1]), group);
    label->setObjectName(QLatin1String(kRows[i][0]) + QStringLiteral("Label"));
    // The second row's label is kept so FormActivate can rename it to match the front end in use.
    if (i == 1) KaprinLabel = label;
    form->addRow(label, Directories[i]);
  }
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* TSetupDlg::LinksPage() {
  auto* page = new QWidget;
  auto* group = Named(new QGroupBox(QStringLiteral("Link File Application Names"), page), "LinksGroup");
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Leave field blank to automatically search for application."), group), 0, 0,
                  1, 3);
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    // The starting text of a single space is replaced by the stored link names when the dialog is
    // shown.
    LinkFiles[i] = new QLineEdit(QStringLiteral(" "), group);
    LimitToSettingsText(*LinkFiles[i]);
    LinkFiles[i]->setObjectName(QStringLiteral("LinkFile") + n + QLatin1Char('E'));
    SpeedButtons[i] = new QToolButton(group);
    SpeedButtons[i]->setObjectName(QStringLiteral("SpeedButton") + n);
    // The handlers take 1-based tags, so button i carries i + 1 and its click passes the same
    // number.
    SpeedButtons[i]->setProperty("Tag", i + 1);
    SpeedButtons[i]->setIconSize(QSize(16, 16));
    SpeedButtons[i]->setToolTip(QStringLiteral("Select a bitmap for the button"));
    connect(SpeedButtons[i], &QToolButton::clicked, this, [this, i] { SpeedButton1Click(i + 1); });
    grid->addWidget(new QLabel(n + QLatin1Char('.'), group), i + 1, 0);
    grid->addWidget(LinkFiles[i], i + 1, 1);
    grid->addWidget(SpeedButtons[i], i + 1, 2);
  }
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* TSetupDlg::FontPage() {
  auto* page = new QWidget;
  FontBox = Named(new QComboBox(page), "FontBox");
  SizeSpin = Named(new QSpinBox(page), "SizeSpin");
  // The spin box holds sizes only within kMinFontSize to kMaxFontSize, so Apply never reads an
  // out-of-range size.
  SizeSpin->setRange(kMinFontSize, kMaxFontSize);
  SizeSpin->setValue(10);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Font Name"), FontBox);
  form->addRow(QStringLiteral("Font Size"), SizeSpin);

  auto* group = Named(new QGroupBox(QStringLiteral("PANORA Editor Text"), page), "EditorTextGroup");
  auto* grid = new QGridLayout(group);
  static constexpr std::array<const char*, 4> kKinds{"VELMORAN commands", "Disabled commands", "SOLVIK comments",
                                                     "SOLVIK keywords"};
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    ColorBoxes[i] = new TColourSwatch(group);
    ColorBoxes[i]->setObjectName(QStringLiteral("Color") + n + QStringLiteral("Box"));
    connect(ColorBoxes[i], &TColourSwatch::Pressed, this, [this, i] { Color1BoxMouseDown(i + 1); });
    StyleBoxes[i] = new QComboBox(group);
    StyleBoxes[i]->setObjectName(QStringLiteral("ComboBox") + n);
    StyleBoxes[i]->setProperty("Tag", i + 1);
    // The four styles sit at indices 0 to 3, the range that FormActivate and ComboBox1Click
    // accept.
    StyleBoxes[i]->addItems(
        {QStringLiteral("Normal"), QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline")});
    // activated fires only on a user's choice, so FormActivate's setCurrentIndex does not write
    // the settings again.
    connect(StyleBoxes[i], &QComboBox::activated, this, [this, i](int index) { ComboBox1Click(i + 1, index); });
    grid->addWidget(new QLabel(QLatin1String(kKinds[static_cast<std::size_t>(i)]), group), i, 0);
    grid->addWidget(ColorBoxes[i], i, 1);
    grid->addWidget(StyleBoxes[i], i, 2);
  }
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

void TSetupDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog is kept between uses, so its fields are reloaded from the settings each time it is
  // shown, after the base class has handled the event.
  FormActivate();
}

void TSetupDlg::reject() {
  // Escape and the window's close button act as Cancel, which applies too.
  OKBtnClick();
}

void TSetupDlg::TabSetClick(int index) { Notebook->setCurrentIndex(index); }

// Units 1 checks the primary button; any other value checks the secondary one.
void TSetupDlg::FormActivate() {
  const Settings& settings = state_.settings;
  const SetupValues v = SetupValuesFrom(settings);
  (v.units == 1 ? SIB : English)->setChecked(true);
  Header->setChecked(v.includeHeader);
  Simulationcard->setChecked(v.includeSimulationCard);

  Compile->setText(ToQ(v.compile));
  Build->setText(ToQ(v.rebuild));
  DOSCommand->setText(ToQ(v.userCommand));
  for (std::size_t i = 0; i < Directories.size(); ++i) Directories[i]->setText(ToQ(v.directories[i]));
  for (std::size_t i = 0; i < LinkFiles.size(); ++i) {
    LinkFiles[i]->setText(ToQ(v.links[i]));
    const std::string& glyph = settings.ButtonGlyphFiles[i];
    // A slot with no stored file gets an empty icon; an unreadable file yields a null icon from
    // ButtonGlyph.
    SpeedButtons[i]->setIcon(glyph.empty() ? QIcon() : ButtonGlyph(ToQ(glyph)));
  }

  // Without the options file the options cannot be shown or changed; the
  // rest of the settings still can.
  const EngineOptionsRead read = ReadEngineOptions(state_.ProgramDir);
  // optionsLoaded_ also decides whether Apply rewrites the options file, so a file that could not
  // be read is never overwritten with unset values.
  optionsLoaded_ = read.options.has_value();
  if (read.notice) ShowNotice(services_, *read.notice);
  for (std::size_t i = 0; i < Options.size(); ++i) {
    Options[i]->setEnabled(optionsLoaded_);
    if (optionsLoaded_) Options[i]->setChecked((*read.options)[i]);
  }

  // A nonzero FrontEndChoice renames the second directory row's label.
  KaprinLabel->setText(state_.FrontEndChoice ? QStringLiteral("OMWELAT") : QStringLiteral("KAPRIN"));

  SizeSpin->setValue(v.fontSize);
  FontBox->clear();
  for (const char* name : kSetupFontNames) FontBox->addItem(QLatin1String(name));
  // A stored font index outside the list leaves no font selected; Apply then keeps the stored
  // index.
  FontBox->setCurrentIndex(v.fontIndex >= 0 && v.fontIndex < FontBox->count() ? v.fontIndex : -1);

  for (std::size_t i = 0; i < ColorBoxes.size(); ++i) {
    ColorBoxes[i]->SetColour(FromSettingsColour(v.colours[i]));
    // Styles outside 0 to 3 leave the box blank, matching the range of the four items.
    StyleBoxes[i]->setCurrentIndex(v.styles[i] >= 0 && v.styles[i] <= 3 ? v.styles[i] : -1);
  }
}

void TSetupDlg::Apply() {
  Settings& settings = state_.settings;
  // The units are read before the new values are applied, so listeners can tell whether they
  // changed.
  const int previousUnits = settings.General.Units;
  // Starting from the current settings keeps values the dialog has no field for, such as the
  // editor styles ComboBox1Click wrote, as they stand.
  SetupValues v = SetupValuesFrom(settings);
  v.units = SIB->isChecked() ? 1 : 2;
  v.includeHeader = Header->isChecked();
  v.includeSimulationCard = Simulationcard->isChecked();
  v.fontSize = SizeSpin->value();
  if (FontBox->currentIndex() >= 0) v.fontIndex = FontBox->currentIndex();
  for (std::size_t i = 0; i < Directories.size(); ++i) v.directories[i] = FromQ(Directories[i]->text());
  for (std::size_t i = 0; i < LinkFiles.size(); ++i) v.links[i] = FromQ(LinkFiles[i]->text());
  for (std::size_t i = 0; i < ColorBoxes.size(); ++i) v.colours[i] = ToSettingsColour(ColorBoxes[i]->Colour());
  v.compile = FromQ(Compile->text());
  v.rebuild = FromQ(Build->text());
  v.userCommand = FromQ(DOSCommand->text());
  ApplySetupValues(v, settings);

  if (optionsLoaded_) {
    EngineOptions options{};
    for (std::size_t i = 0; i < Options.size(); ++i) options[i] = Options[i]->isChecked();
    // When the file cannot be rewritten it stays as it was; the notice says
    // so and the other values are applied all the same.
    if (auto notice = WriteEngineOptions(state_.ProgramDir, options)) ShowNotice(services_, *notice);
  }
  // The signal is emitted only after the options file has been handled.
  Q_EMIT SettingsChanged(previousUnits);
}

void TSetupDlg::OKBtnClick() {
  Apply();
  done(QDialog::Accepted);
}

void TSetupDlg::StoreClick() {
  // Applies first, so the defaults file stores what the dialog shows; a failed store shows a
  // notice and still closes the dialog.
  Apply();
  if (auto notice = StoreDefaultsFile(DefaultsFilePath(state_.ProgramDir), state_.settings))
    ShowNotice(services_, *notice);
  done(QDialog::Accepted);
}

void TSetupDlg::SpeedButton1Click(int tag) {
  // Only tags 1 to 4 name a button; any other tag does nothing.
  if (tag < 1 || tag > 4) return;
  FileDialogRequest request;
  request.title = QStringLiteral("Select a bitmap for the button (16 x 16 or 32 x 16 pixels)");
  request.filters = DialogFilters("Bitmaps (*.bmp)|*.bmp");
  request.defaultSuffix = QStringLiteral("bmp");
  request.mustExist = true;
  const auto answer = services_.OpenFileName(request);
  if (!answer) return;
  const auto index = static_cast<std::size_t>(tag - 1);
  // The chosen file goes into the settings straight away, not through Apply, and the button shows
  // its glyph at once.
  state_.settings.ButtonGlyphFiles[index] = FromQ(answer->fileName);
  SpeedButtons[index]->setIcon(ButtonGlyph(answer->fileName));
}

void TSetupDlg::Color1BoxMouseDown(int tag) {
  if (tag < 1 || tag > 4) return;
  QList<QColor> custom;
  // The named custom colours are offered in the colour dialog, converted from their stored byte
  // order.
  for (const CustomColour& c : NamedCustomColours()) custom << FromSettingsColour(c.value);
  TColourSwatch* swatch = ColorBoxes[static_cast<std::size_t>(tag - 1)];
  // Only the swatch changes here; the colour reaches the settings when Apply runs.
  if (const auto chosen = services_.ChooseColour(swatch->Colour(), custom)) swatch->SetColour(*chosen);
}

void TSetupDlg::ComboBox1Click(int tag, int index) {
  // A tag outside 1 to 4 or a style index outside 0 to 3 is ignored; a valid choice is written to
  // the settings at once.
  if (tag < 1 || tag > 4 || index < 0 || index > 3) return;
  state_.settings.Paths.EditorStyles[static_cast<std::size_t>(tag - 1)] = index;
}

}  // namespace velmoran
