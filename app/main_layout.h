// How the main window is laid out, by Qt's layouts rather than coordinates:
//
//   +---------------------------------------------------------------+
//   | tool bar (Add Files, Add Folder, Remove, Clear | Start)        |
//   | counter row                       |                           |
//   | +-------------------------------+ | Output Location           |
//   | | grid (grows with the window)  | | Output MP3 Format         |
//   | |                               | | Total Size                |
//   | +-------------------------------+ |                           |
//   | status bar: product | progress text | progress bar       grip |
//   +---------------------------------------------------------------+
//
// At the default font the window opens at its design size (client area
// 990 x 556) and every part where it always was; a larger font or scale gets
// what its texts need, and the window never opens larger than the screen.
#pragma once

#include <QColor>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QBoxLayout;
class QVBoxLayout;
class QLabel;
class QMainWindow;
class QProgressBar;
class QToolButton;

namespace brim {

// The tool bar's background from top to bottom and its divider's two lines:
// a soft light gradient where the palette's button text is dark; on a dark
// palette the same in its own button colour; flat when only that leaves the
// text legible.
struct TToolBarColours {
  QColor top, bottom, divider_dark, divider_light;
};
TToolBarColours ToolBarColours(const QPalette& palette);

// The tool bar's background: a soft gradient, and a two-line divider before
// the batch's button.
class TToolBarPanel final : public QWidget {
  Q_OBJECT
 public:
  explicit TToolBarPanel(QWidget* parent);

  // A button for action, with its picture above its text; after a divider
  // when startsGroup.
  QToolButton* AddButton(QAction* action, const char* name, bool startsGroup = false);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* divider_before_ = nullptr;
  QWidget* last_ = nullptr;
  QWidget* divider_after_ = nullptr;
};

// The status bar: the product's name and version, the batch's progress as
// text and as a bar, the time it still takes, and a size grip.
class TStatusRow final : public QWidget {
  Q_OBJECT
 public:
  TStatusRow(const QString& productText, const QString& idleText, QWidget* parent);

  void SetProgressText(const QString& text);
  QString ProgressText() const;
  void SetProgress(int value);
  void SetTimeLeft(const QString& text);

 private:
  QLabel* lbl_status_;
  QLabel* lbl_progress_;
  QLabel* lbl_time_left_;
  QProgressBar* ProgressBar1_;
};

// The option groups, stacked at the top right. When the window is too short
// for all of them (a small screen at a large scale) the last group moves
// below the grid, where the window is wide enough to hold it there; what
// still does not fit scrolls instead of pushing the window off the screen.
class TOptionsColumn final : public QScrollArea {
  Q_OBJECT
 public:
  TOptionsColumn(const std::vector<QWidget*>& groups, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // place: the layout the last group moves to (the grid's column, below it),
  // watched through its widget watched (the grid); arrange tells the group
  // where it now lies (true: below the grid).
  void LetLastGroupMove(QBoxLayout* place, QWidget* watched, std::function<void(bool below)> arrange);
  bool LastGroupMoved() const { return moved_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ScrollBarWidth() const;
  // Moves the last group where it fits best at the present size.
  void Arrange();
  void MoveLastGroup(bool below);

  std::vector<QWidget*> groups_;
  QVBoxLayout* column_ = nullptr;
  QBoxLayout* place_ = nullptr;
  std::function<void(bool)> arrange_;
  bool moved_ = false;
  bool arranging_ = false;
  int column_height_ = 0;  // the last group's height in the column, while it is below the grid
};

struct TClientParts {
  QWidget* tool_bar;
  QWidget* counter_row;
  QWidget* grid;
  QWidget* options;
  QWidget* status_bar;
  // Tells the last option group whether it lies below the grid.
  std::function<void(bool below)> arrange_last_group;
};

// A window whose desktop font grows while it is open grows with it to what
// its texts then need, inside its screen; it never shrinks by itself.
class TGrowWithFont final : public QObject {
  Q_OBJECT
 public:
  // watched: a part of window that gets the font as every part does.
  TGrowWithFont(QMainWindow* window, QWidget* watched);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Grow();

  QMainWindow* window_;
  bool pending_ = false;
};

// Puts the parts into client's layout (and lets the window grow with its
// font).
void LayOutClient(QWidget* client, const TClientParts& parts);

// Gives the window its first size and place: the design size of the client
// area (or what the layout needs, when more), no larger than the screen's
// available area, centred on it.
void PlaceOnScreen(QMainWindow* window);
// Gives the window the size and place it had: saved holds the frame's
// top-left and the client area's size. The place is taken on the screen it
// is on, or the window's when that screen is gone, and pushed and shrunk
// until the whole window is inside the available area.
void RestoreOnScreen(QMainWindow* window, const QRect& saved);

}  // namespace brim
