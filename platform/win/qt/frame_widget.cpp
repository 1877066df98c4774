// The frame of a top-level window, drawn as the old platform draws the non-client area:
// the window frame, the navy caption of the active window (white when inactive) with the
// system-menu box on the left and the minimise and maximise boxes on the right, and the
// menu bar under it.
#include <QCloseEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWindow>

#include "platform/win/gdi/device_context.h"
#include "platform/win/qt/classic_look.h"
#include "platform/win/qt/host_widgets.h"
#include "platform/win/qt/text_codec.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/message_queue.h"

namespace win::qt {
namespace {

// TagWidget stores the handle under this name as an unsigned 64-bit number and WindowOfWidget
// reads it back the same way, so name and number type must stay in step.
const char* const kHwndProperty = "vyr_hwnd";

bool IsActive(HWND window) { return GetActiveWindow() == window; }

// A raised box of the old look: grey face, white light edge, grey shadow, black outline.
void DrawBox(QPainter& p, const QRect& r) {
  // Qt's drawRect covers one pixel more than the rectangle's width and height, hence the -1 on the
  // outline. The light edges stop at right() - 2 and bottom() - 2, which leaves the corners they
  // share with the shadow to the shadow.
  p.fillRect(r, colours::kButtonFace);
  p.setPen(colours::kWindowFrame);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(colours::kWindow);
  p.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
  p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
  p.setPen(colours::kButtonShadow);
  p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
  p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

// Leaves the painter without a pen and with a filled brush, so a caller that draws lines
// afterwards has to set its pen again.
void DrawArrow(QPainter& p, const QRect& r, bool up) {
  const QPoint c = r.center();
  QPolygon triangle;
  if (up) {
    triangle << QPoint(c.x() - 4, c.y() + 2) << QPoint(c.x() + 4, c.y() + 2) << QPoint(c.x(), c.y() - 2);
  } else {
    triangle << QPoint(c.x() - 4, c.y() - 2) << QPoint(c.x() + 4, c.y() - 2) << QPoint(c.x(), c.y() + 2);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(colours::kWindowFrame);
  p.drawPolygon(triangle);
}

}  // namespace

// The first tagged widget on the way up ends the walk, even if its tag is a null handle, because
// only the presence of the property is tested. An untagged child of a control thus resolves to
// that control.
HWND WindowOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant value = widget->property(kHwndProperty);
    if (value.isValid()) return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value.toULongLong()));
  }
  return nullptr;
}

void TagWidget(QWidget* widget, HWND window) {
  widget->setProperty(kHwndProperty,
                      QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(window))));
}

BackingWidget::BackingWidget(HWND window, QWidget* parent, const QColor& background)
    : QWidget(parent), window_(window), background_(background) {
  TagWidget(this, window);
  // Without tracking, Qt reports moves only while a button is held, and the window would miss
  // plain WM_MOUSEMOVE messages.
  setMouseTracking(true);
  // This tells Qt not to clear the area first, so paintEvent has to cover every pixel itself; its
  // fillRect with the background does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The image follows the widget's size only here. Going from 200 x 100 to 300 x 80 keeps the old
// picture at the top left, fills the 100 new columns with the background and drops the lowest 20
// rows. A widget of no width or height keeps its old image. The new picture is assigned to image_,
// so canvas_ stays tied to the same member.
HDC BackingWidget::GetDC() {
  if (image_.size() != size() && width() > 0 && height() > 0) {
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(background_);
    QPainter p(&grown);
    p.drawImage(0, 0, image_);
    image_ = grown;
  }
  return CreateCanvasDC(&canvas_);
}

// repaint() paints at once instead of queueing an update, so a visible widget shows the drawing
// even if the program doesn't return to its message loop soon. The context goes first, as the
// drawing is over.
void BackingWidget::ReleaseDC(HDC dc) {
  DeleteDC(dc);
  repaint();
}

// The position is packed into two 16-bit halves. With a button held the mouse can leave the
// widget, and x = -5 then travels as 0xFFFB, so the receiver has to read the halves as signed.
void BackingWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  PostMessage(window_, WM_MOUSEMOVE, 0, MAKELONG(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
}

void BackingWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
}

FrameWidget::FrameWidget(HWND window) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), window_(window) {
  TagWidget(this, window);
  // Dialogs (of the dialog class) have the grey face of the old dialogs.
  const WindowInfo* info = GetWindowInfo(window);
  // A window without info counts as no dialog and gets the white ground.
  const bool dialog = info && (info->kind != WindowKind::TopLevel || info->className == "#32770");
  client_ = new BackingWidget(window, this, dialog ? colours::kButtonFace : colours::kWindow);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // A click on the frame must not take the keyboard focus from the control that has it.
  setFocusPolicy(Qt::NoFocus);
}

// Gives an empty rectangle for a window without a caption, which the callers test. WS_CAPTION is
// made of two style bits, so the whole mask is compared; a window with only a border has one of
// them. The client area's left offset serves as the frame's thickness: at a width of 300 and a
// frame of 4 the caption starts at 4 and is 292 wide.
QRect FrameWidget::CaptionRect() const {
  const WindowInfo* info = GetWindowInfo(window_);
  if (!info || (info->style & WS_CAPTION) != WS_CAPTION) return {};
  const int frame = info->client.left;
  return QRect(frame, frame, width() - 2 * frame, GetSystemMetrics(SM_CYCAPTION) - (frame > 1 ? 1 : 0));
}

QRect FrameWidget::SystemBoxRect() const {
  const WindowInfo* info = GetWindowInfo(window_);
  const QRect caption = CaptionRect();
  // The caption test comes first because a caption that isn't empty proves info is not null. The
  // box is one row lower in height than the caption, whose last row holds the dividing line.
  if (caption.isEmpty() || !(info->style & WS_SYSMENU)) return {};
  return QRect(caption.left(), caption.top(), caption.height(), caption.height() - 1);
}

void FrameWidget::Layout() {
  const WindowInfo* info = GetWindowInfo(window_);
  if (!info) return;
  const RECT& c = info->client;
  if (menuBar_) {
    const int menuHeight = GetSystemMetrics(SM_CYMENU);
    // One row stays free between the menu bar and the client area for the line that paintEvent
    // draws. With the client at 42 and a menu height of 19, the bar takes rows 22 to 40 and the
    // line row 41.
    menuBar_->setGeometry(c.left, c.top - menuHeight - 1, c.right - c.left, menuHeight);
  }
  client_->setGeometry(c.left, c.top, c.right - c.left, c.bottom - c.top);
}

void FrameWidget::RebuildMenu() {
  delete menuBar_;
  menuBar_ = nullptr;
  // Recorded even when null, so that SyncMenu sees no difference for a window without a menu and
  // doesn't come back here each time.
  builtMenu_ = GetMenu(window_);
  if (!builtMenu_) return;
  menuBar_ = new QMenuBar(this);
  // Keeps the bar inside this frame on platforms that would move it to a global menu bar.
  menuBar_->setNativeMenuBar(false);
  menuBar_->setFont(SystemFont());
  menuBar_->setAutoFillBackground(true);
  QPalette palette = menuBar_->palette();
  palette.setColor(QPalette::Window, colours::kWindow);
  palette.setColor(QPalette::Button, colours::kWindow);
  menuBar_->setPalette(palette);
  const std::vector<MenuItemInfo> top = MenuItems(builtMenu_);
  const HWND window = window_;
  for (size_t i = 0; i < top.size(); ++i) {
    // Entries without a popup get no place in the bar, yet index still counts them: with popup,
    // plain entry, popup, the last has index 2 but is the bar's action 1. SyncMenu skips the same
    // entries.
    if (!top[i].popup) continue;
    QMenu* menu = menuBar_->addMenu(DecodeText(top[i].text));
    menu->setFont(SystemFont());
    menu->setPalette(palette);
    const HMENU popup = top[i].popup;
    const int index = static_cast<int>(i);
    // Each item, separators included, makes exactly one action, so action k stands for item k;
    // SyncMenu relies on that.
    for (const MenuItemInfo& item : MenuItems(popup)) {
      if (item.flags & MF_SEPARATOR) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(DecodeText(item.text));
      const UINT id = item.id;
      QObject::connect(action, &QAction::triggered, [window, id] { PostMessage(window, WM_COMMAND, id, 0); });
    }
    // HostMenuOpening runs before SyncMenu, so item states changed during that call are already in
    // the menu when it appears.
    QObject::connect(menu, &QMenu::aboutToShow, [this, window, popup, index] {
      HostMenuOpening(window, popup, index);
      SyncMenu();
    });
  }
  Layout();
  // A child added to a parent that is already visible stays hidden until it is shown.
  menuBar_->show();
}

void FrameWidget::SyncMenu() {
  if (GetMenu(window_) != builtMenu_) {
    RebuildMenu();
    return;
  }
  if (!menuBar_) return;
  const std::vector<MenuItemInfo> top = MenuItems(builtMenu_);
  const QList<QAction*> popups = menuBar_->actions();
  int popupIndex = 0;
  for (const MenuItemInfo& entry : top) {
    if (!entry.popup || popupIndex >= popups.size()) continue;
    QMenu* menu = popups[popupIndex++]->menu();
    if (!menu) continue;
    const QList<QAction*> actions = menu->actions();
    const std::vector<MenuItemInfo> items = MenuItems(entry.popup);
    // Stops at the shorter list, so a menu whose item count has changed since the bar was built is
    // not read past its end.
    for (qsizetype k = 0; k < actions.size() && static_cast<size_t>(k) < items.size(); ++k) {
      actions[k]->setEnabled(!(items[static_cast<size_t>(k)].flags & (MF_GRAYED | MF_DISABLED)));
    }
  }
}

void FrameWidget::paintEvent(QPaintEvent*) {
  const WindowInfo* info = GetWindowInfo(window_);
  if (!info) return;
  QPainter p(this);
  const QRect all = rect();
  const int frame = info->client.left;
  const bool active = IsActive(window_);
  // The layers go from the outside in, each covering the middle of the one before: border,
  // outline, inner face, caption, boxes, title.
  p.fillRect(all, colours::kActiveBorder);
  p.setPen(colours::kWindowFrame);
  p.drawRect(all.adjusted(0, 0, -1, -1));
  if (frame > 1) {
    const bool dialogFrame = !(info->style & WS_THICKFRAME);
    // A modal frame takes the caption's colour; a sizing frame is grey with the corner
    // marks that show where it sizes.
    if (dialogFrame)
      p.fillRect(all.adjusted(1, 1, -1, -1), active ? colours::kActiveCaption : colours::kInactiveCaption);
    p.fillRect(all.adjusted(frame, frame, -frame, -frame), colours::kButtonFace);
    p.setPen(colours::kWindowFrame);
    // At a width of 300 and a frame of 4 this line falls on columns 3 and 296, the innermost
    // column of the frame on either side.
    p.drawRect(all.adjusted(frame - 1, frame - 1, -frame, -frame));
    if (!dialogFrame) {
      // The marks sit at equal distances from both ends: with a caption metric of 20 and a frame
      // of 4, mark is 23, and a width of 300 puts them at columns 23 and 276.
      const int mark = GetSystemMetrics(SM_CYCAPTION) + frame - 1;
      for (const int x : {mark, all.width() - mark - 1}) {
        p.drawLine(x, 0, x, frame - 1);
        p.drawLine(x, all.height() - frame, x, all.height() - 1);
      }
      for (const int y : {mark, all.height() - mark - 1}) {
        p.drawLine(0, y, frame - 1, y);
        p.drawLine(all.width() - frame, y, all.width() - 1, y);
      }
    }
  }
  const QRect caption = CaptionRect();
  if (!caption.isEmpty()) {
    p.fillRect(caption, active ? colours::kActiveCaption : colours::kInactiveCaption);
    p.setPen(colours::kWindowFrame);
    p.drawLine(caption.left(), caption.bottom(), caption.right(), caption.bottom());
    QRect title = caption.adjusted(0, 0, 0, -1);
    const QRect box = SystemBoxRect();
    if (!box.isEmpty()) {
      p.fillRect(box, colours::kButtonFace);
      p.setPen(colours::kWindowFrame);
      p.drawLine(box.right(), box.top(), box.right(), box.bottom());
      const QRect bar(box.left() + 3, box.center().y() - 1, box.width() - 7, 3);
      // The shadow is painted first, one pixel down and right, so that only its lower and right
      // edges show from under the bar.
      p.fillRect(bar.translated(1, 1), colours::kButtonShadow);
      p.fillRect(bar, colours::kWindow);
      p.setPen(colours::kWindowFrame);
      p.drawRect(bar.adjusted(0, 0, -1, -1));
      title.setLeft(box.right() + 1);
    }
    int right = caption.right() + 1;
    for (const auto& [style, up] : {std::pair{WS_MAXIMIZEBOX, true}, std::pair{WS_MINIMIZEBOX, false}}) {
      if (!(info->style & WS_SYSMENU) || !(info->style & style) || info->kind != WindowKind::TopLevel) continue;
      const QRect r(right - caption.height(), caption.top(), caption.height(), caption.height() - 1);
      DrawBox(p, r);
      DrawArrow(p, r, up);
      p.setPen(colours::kWindowFrame);
      p.drawLine(r.left() - 1, r.top(), r.left() - 1, r.bottom());
      right = r.left() - 1;
    }
    title.setRight(right - 1);
    p.setFont(SystemFont());
    p.setPen(active ? colours::kCaptionText : colours::kInactiveCaptionText);
    p.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, DecodeText(info->text));
  }
  if (menuBar_) {
    p.setPen(colours::kWindowFrame);
    const int y = info->client.top - 1;
    p.drawLine(frame, y, all.width() - frame - 1, y);
  }
}

void FrameWidget::mousePressEvent(QMouseEvent* event) {
  if (!IsWindowEnabled(window_)) return;
  const QPoint at = event->position().toPoint();
  // The system box lies inside the caption, so it is tested first; otherwise a press on it would
  // start a move.
  if (SystemBoxRect().contains(at)) {
    QMenu menu;
    menu.setFont(SystemFont());
    const HWND window = window_;
    QAction* close = menu.addAction(QStringLiteral("&Close\tAlt+F4"));
    QObject::connect(close, &QAction::triggered, [window] { PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0); });
    // exec() runs its own event loop until the menu closes, which is why the menu can be a local
    // object. The choice is only posted, and the window handles it later.
    menu.exec(mapToGlobal(SystemBoxRect().bottomLeft()));
    return;
  }
  if (CaptionRect().contains(at) && windowHandle()) {
    windowHandle()->startSystemMove();
    return;
  }
  const WindowInfo* info = GetWindowInfo(window_);
  if (info && (info->style & WS_THICKFRAME) && windowHandle()) {
    // At a width of 300 and a frame of 4, columns 0 to 3 are the left edge and 296 to 299 the
    // right. A press near a corner sets two edges, so (2, 1) sizes left and top together; inside
    // the frame no edge is set and nothing starts.
    const int f = info->client.left;
    Qt::Edges edges;
    if (at.x() < f) edges |= Qt::LeftEdge;
    if (at.x() >= width() - f) edges |= Qt::RightEdge;
    if (at.y() < f) edges |= Qt::TopEdge;
    if (at.y() >= height() - f) edges |= Qt::BottomEdge;
    if (edges) windowHandle()->startSystemResize(edges);
  }
}

void FrameWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (IsWindowEnabled(window_) && SystemBoxRect().contains(event->position().toPoint())) {
    PostMessage(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // The window system asked: the program decides, as its WM_CLOSE would.
  event->ignore();
  if (IsWindow(window_)) PostMessage(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FrameWidget::resizeEvent(QResizeEvent*) {
  const WindowInfo* info = GetWindowInfo(window_);
  if (!info) return;
  // Only a size that differs from the window's own is reported. A resize that merely brought the
  // widget to the window's rectangle is not echoed back as a message.
  if (info->rect.right - info->rect.left != width() || info->rect.bottom - info->rect.top != height()) {
    PostMessage(window_, WM_HOSTSIZE, 0, MAKELONG(static_cast<WORD>(width()), static_cast<WORD>(height())));
  }
  Layout();
}

}  // namespace win::qt
