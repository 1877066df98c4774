// The widgets that show the user layer's windows: the frame of a top-level window (drawn
// as the old platform draws its non-client area), the client area with its backing
// image, and the widget of each control.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "platform/win/qt/image_canvas.h"
#include "platform/win/user/display_host.h"

class QMenuBar;

namespace win::qt {

// The HWND a widget shows, or null; a widget's own or the nearest of its parents'.
HWND WindowOfWidget(const QWidget* widget);
void TagWidget(QWidget* widget, HWND window);

// A client area or a window of a program's own class: paints its backing image, which the
// program draws into through GDI between BeginPaint and EndPaint.
class BackingWidget : public QWidget {
 public:
  BackingWidget(HWND window, QWidget* parent, const QColor& background);
  // A GDI device context on the backing image, grown to the widget's size first; freed by
  // ReleaseDC, which shows what was drawn.
  HDC GetDC();
  void ReleaseDC(HDC dc);
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The mouse moving over the area reaches the window as WM_MOUSEMOVE.
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  HWND window_;
  QImage image_;
  QColor background_;
  ImageCanvas canvas_{image_};
};

// A top-level window: border, caption with its system-menu box and sizing boxes, the menu
// bar, and the client area.
class FrameWidget final : public QWidget {
 public:
  explicit FrameWidget(HWND window);
  // Places the menu bar and the client area as the window's rectangles say.
  void Layout();
  // The menu bar from the window's menu: built anew for another menu, else its items'
  // states brought up to date.
  void SyncMenu();
  BackingWidget* Client() const { return client_; }
  HWND Window() const { return window_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RebuildMenu();
  QRect CaptionRect() const;
  QRect SystemBoxRect() const;

  HWND window_;
  BackingWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  HMENU builtMenu_ = nullptr;
};

// The widget of a control, made for its class and style; null for a class of the
// program's own (a BackingWidget stands for it).
QWidget* MakeControlWidget(HWND control, QWidget* parent);
// Brings a control's widget up to date with its window.
void SyncControl(HWND control, QWidget* widget, WindowChange change);
// An edit control's text changed (DisplayHost::EditReplaced).
void EditReplacedInWidget(HWND edit, QWidget* widget, int start, int length, std::string_view inserted);
void EditSelectionToWidget(HWND edit, QWidget* widget);
// Shows what the widgets of edit controls have gathered of their controls' changes.
void ShowPendingEdits();
// The same for those whose last showing is a frame (15 ms) ago: what a command that
// works without the message loop, or a run of messages, gets shown in time.
void ShowDueEdits();
// Whether an edit control's widget holds changes of its control not shown yet.
bool HoldsGatheredChanges(QWidget* widget);
// Whether a control shows the dialog font (it lies in a dialog) or the system font.
QFont FontFor(HWND control);

}  // namespace win::qt
