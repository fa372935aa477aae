/*
 * A line edit with a Browse button that names a table file and reads that table once the name is
 * settled. Load runs when editing finishes and when SetFileName is called. It rereads only when
 * the trimmed name differs from the one read last, so the table's notice appears once for each
 * name. Every reread, whether or not it yields a table, ends with the TableChanged signal.
 */
#include "ui/results/TableFileField.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/table/RunResults.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

TableFileField::TableFileField(UiServices& services, QWidget* parent) : QWidget(parent), services_(services) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  Edit = new QLineEdit(this);
  Edit->setObjectName(QStringLiteral("TableFileEdit"));
  Browse = new QPushButton(tr("Browse..."), this);
  Browse->setObjectName(QStringLiteral("TableFileBrowse"));
  row->addWidget(Edit, 1);
  row->addWidget(Browse);
  connect(Edit, &QLineEdit::editingFinished, this, &TableFileField::Load);
  connect(Browse, &QPushButton::clicked, this, [this] {
    FileDialogRequest request;
    request.title = tr("Table File");
    // The dialog opens on the name already typed; choosing a file goes through SetFileName, so the
    // table is read at once.
    request.fileName = Edit->text();
    request.filters = {QStringLiteral("Table files (*.TBL *.tbl)"), QStringLiteral("All files (*)")};
    request.mustExist = true;
    if (const auto answer = services_.OpenFileName(request)) SetFileName(answer->fileName);
  });
}

void TableFileField::SetFileName(const QString& fileName) {
  Edit->setText(fileName);
  Load();
}

// Surrounding spaces are dropped, so " a.tbl " and "a.tbl" count as the same name in Load.
QString TableFileField::FileName() const { return Edit->text().trimmed(); }

void TableFileField::Load() {
  const QString name = FileName();
  // An unchanged name does nothing, so a repeated editingFinished neither rereads the table nor
  // shows its notice again.
  if (name == loaded_) return;
  // loaded_ is recorded before the read, so a name that failed is not tried again until the text
  // changes.
  loaded_ = name;
  table_.reset();
  // An empty name or one that is not an existing file leaves no table, and TableChanged is still
  // emitted.
  if (!name.isEmpty() && QFileInfo(name).isFile()) {
    ResultsTableFile read = ReadResultsTable(FromQ(name));
    if (read.notice) ShowNotice(services_, *read.notice);
    table_ = std::move(read.table);
  }
  Q_EMIT TableChanged();
}

}  // namespace velmoran
