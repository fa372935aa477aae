#pragma once

#include <QAbstractScrollArea>
#include <QFile>
#include <memory>
#include <optional>
#include <string_view>

#include "core/common/TextSearch.h"
#include "core/viewer/LineIndex.h"

namespace velmoran {

// A text file mapped into memory with the starts of its lines: what a
// viewer of a file of any size holds, whatever the file's size. What a run
// cuts from the file while it is shown reads as zeros.
class MappedTextFile {
 public:
  // Nothing when the file cannot be opened or mapped.
  static std::shared_ptr<const MappedTextFile> Open(const QString& fileName);
  MappedTextFile() = default;
  ~MappedTextFile();
  MappedTextFile(const MappedTextFile&) = delete;
  MappedTextFile& operator=(const MappedTextFile&) = delete;

  std::string_view Text() const { return text_; }
  const LineIndex& Lines() const { return index_; }

 private:
  QFile file_;
  std::string_view text_;
  LineIndex index_;
};

// Shows a mapped text file read-only, painting only the lines in sight:
// opening costs one pass over the file for its line index, and memory stays
// near the index's size. Search and Copy work on the file's bytes.
class TLargeTextView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TLargeTextView(QWidget* parent = nullptr);

  bool Open(const QString& fileName);
  const std::shared_ptr<const MappedTextFile>& File() const { return file_; }

  // The selected bytes: a search hit, or nothing.
  TextSpan Selection() const { return selection_; }
  std::string_view SelectedText() const;
  // Searches from the selection as the editors do; a hit is selected and
  // scrolled into sight.
  bool Search(std::string_view needle, const SearchOptions& options);
  // The first line in sight.
  std::size_t FirstVisibleLine() const;
  void ScrollToLine(std::size_t line);
  void Copy() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int LineHeight() const;
  int VisibleLines() const;
  void UpdateScrollBars();

  std::shared_ptr<const MappedTextFile> file_;
  TextSpan selection_;
};

}  // namespace velmoran
