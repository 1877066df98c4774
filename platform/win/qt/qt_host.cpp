// The display host on Qt: a widget per window, the event pump, pictures of windows.
#include "platform/win/qt/qt_host.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <map>

#include "platform/win/qt/classic_look.h"
#include "platform/win/qt/host_widgets.h"
#include "platform/win/qt/text_codec.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_store.h"

namespace win::qt {
namespace {

// The warnings of the offscreen platform about what it cannot do; nothing is lost.
void DropOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  static constexpr const char* kDropped[] = {"This plugin does not support propagateSizeHints()",
                                             "This plugin does not support raise()",
                                             "This plugin does not support grabbing the keyboard"};
  // Only a message equal to one of these texts is dropped; one that merely contains it is still
  // printed.
  for (const char* text : kDropped) {
    if (message == QLatin1String(text)) return;
  }
  fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The virtual key of a Qt key, 0 for one the programs do not know.
UINT VirtualKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
  // Both sets of codes run in sequence, so the offset carries over: Key_F5 is four past Key_F1 and
  // becomes VK_F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    default: return 0;
  }
}

bool IsNavigation(UINT vk) {
  return vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END ||
         vk == VK_PRIOR || vk == VK_NEXT;
}

// Links the user layer and Qt in both directions. The user layer reports changes to its windows
// through the DisplayHost calls, which look up the widget in widgets_ and bring it up to date; a
// window without a widget is passed over. Input comes back through eventFilter, which posts
// messages and leaves some keys to the widgets.
class QtHost final : public DisplayHost, public QObject {
 public:
  // A filter on the application sees the events of every widget before the widget does. The
  // application must therefore exist before the host is made.
  QtHost() { qApp->installEventFilter(this); }

  SIZE ScreenSize() override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(640, 480);
    return {size.width(), size.height()};
  }

  SIZE DialogBaseUnits() override {
    // Measured once, at the first call, and kept for the rest of the process.
    static const QSize units = BaseUnitsOf(DialogFont());
    return {units.width(), units.height()};
  }

  SIZE TextExtent(std::string_view text, int wrapWidth) override {
    const QFontMetrics metrics(DialogFont());
    // A wrapWidth of 0 or less means no wrapping: lines break only where the text has line ends,
    // and the box is made so wide that it does not limit them.
    const int flags = Qt::TextExpandTabs | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
    const QRect box =
        metrics.boundingRect(QRect(0, 0, wrapWidth > 0 ? wrapWidth : 100000, 100000), flags, DecodeLines(text));
    return {box.width() + 2, box.height()};
  }

  void WindowCreated(HWND window) override {
    const WindowInfo* info = GetWindowInfo(window);
    if (info->kind != WindowKind::Child) {
      auto* frame = new FrameWidget(window);
      frame->setGeometry(info->rect.left, info->rect.top, info->rect.right - info->rect.left,
                         info->rect.bottom - info->rect.top);
      frame->setWindowTitle(DecodeText(info->text));
      widgets_[window] = frame;
      frame->SyncMenu();
      frame->Layout();
      return;
    }
    // A child whose parent has no widget gets none either; later calls for it find nothing in the
    // map and return.
    QWidget* parent = ContainerOf(info->parent);
    if (!parent) return;
    QWidget* widget = MakeControlWidget(window, parent);
    // A child for which no control widget is made gets a plain backing widget, which GetDC can
    // hand out for painting.
    if (!widget) {
      widget = new BackingWidget(window, parent, colours::kWindow);
      widget->setGeometry(info->rect.left, info->rect.top, info->rect.right - info->rect.left,
                          info->rect.bottom - info->rect.top);
    }
    // Qt shows children along with their parent unless they were hidden explicitly, so without
    // this a window not yet visible could appear with its parent.
    widget->hide();
    widgets_[window] = widget;
  }

  void WindowDestroyed(HWND window) override {
    const auto it = widgets_.find(window);
    if (it == widgets_.end()) return;
    QWidget* widget = it->second;
    widgets_.erase(it);
    // Children of the widget that were not destroyed before it leave the map with it.
    for (auto child = widgets_.begin(); child != widgets_.end();) {
      // Deleting a widget also deletes its child widgets, so their entries would be left pointing
      // at freed memory. The search has to come before the delete, because it asks the widget
      // itself.
      child = widget->isAncestorOf(child->second) ? widgets_.erase(child) : std::next(child);
    }
    delete widget;
  }

  void WindowChanged(HWND window, WindowChange change) override {
    QWidget* widget = WidgetOf(window);
    if (!widget) return;
    const WindowInfo* info = GetWindowInfo(window);
    auto* frame = dynamic_cast<FrameWidget*>(widget);
    // Everything that is not a frame is a child window, whose widget is brought up to date by
    // kind; the cases below are for frames only.
    if (!frame) {
      SyncControl(window, widget, change);
      return;
    }
    switch (change) {
      case WindowChange::Shown:
        if (info->visible) {
          frame->show();
          frame->raise();
          frame->activateWindow();
          // A window just shown is exposed only once the window system's events are in.
          QCoreApplication::processEvents();
        } else {
          frame->hide();
        }
        break;
      case WindowChange::Geometry:
        // The layout follows the new geometry, since the parts inside the frame are placed by its
        // size.
        frame->setGeometry(info->rect.left, info->rect.top, info->rect.right - info->rect.left,
                           info->rect.bottom - info->rect.top);
        frame->Layout();
        break;
      case WindowChange::Text:
        frame->setWindowTitle(DecodeText(info->text));
        frame->update();
        break;
      case WindowChange::Menu: frame->SyncMenu(); break;
      case WindowChange::Focus:
      case WindowChange::Enabled:
        // The captions show which window is active.
        for (const auto& [handle, w] : widgets_) {
          if (auto* f = dynamic_cast<FrameWidget*>(w)) f->update();
        }
        // A change of the enabled state only redraws the captions; activation follows a focus
        // change, and only for the window the user layer already holds as active.
        if (change == WindowChange::Focus && GetActiveWindow() == window) frame->activateWindow();
        break;
      default: break;
    }
  }

  void EditReplaced(HWND edit, int start, int length, std::string_view inserted) override {
    if (QWidget* widget = WidgetOf(edit)) EditReplacedInWidget(edit, widget, start, length, inserted);
  }

  void EditSelectionChanged(HWND edit) override {
    if (QWidget* widget = WidgetOf(edit)) EditSelectionToWidget(edit, widget);
  }

  void Repaint(HWND window) override {
    ShowPendingEdits();
    if (QWidget* widget = WidgetOf(window)) {
      // A QPlainTextEdit is a scroll area that paints its text on its viewport, so repainting the
      // outer widget would not redraw the text.
      if (auto* view = dynamic_cast<QPlainTextEdit*>(widget)) {
        view->viewport()->repaint();
      } else {
        widget->repaint();
      }
    }
  }

  HDC GetDC(HWND window) override {
    // A frame's handle leads to its client area. A control whose widget is not a backing widget
    // yields no device context.
    auto* backing = dynamic_cast<BackingWidget*>(ContainerOf(window));
    return backing ? backing->GetDC() : nullptr;
  }

  void ReleaseDC(HWND window, HDC dc) override {
    if (auto* backing = dynamic_cast<BackingWidget*>(ContainerOf(window))) backing->ReleaseDC(dc);
  }

  void SetCursor(HCURSOR cursor) override {
    // Qt keeps override cursors on a stack. The flag lets only a change of state push or pop: two
    // wait cursors in a row push one entry, and the next other cursor removes it, leaving the
    // stack as it was.
    const bool wait = SystemCursorOf(cursor) == RESOURCE_ID(IDC_WAIT);
    if (wait && !waiting_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!wait && waiting_) QApplication::restoreOverrideCursor();
    waiting_ = wait;
  }

  void Beep(UINT) override { QApplication::beep(); }

  void PumpEvents() override {
    // Only the changes that are due are shown here, while WaitForEvents shows all that are pending
    // before it blocks.
    ShowDueEdits();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents leaves deferred deletions alone, so objects given to deleteLater would pile up
    // in a loop that only pumps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  bool WaitForEvents() override {
    // A person is waited for: everything is shown first.
    ShowPendingEdits();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return true;
  }

  bool Shot(HWND window, const std::string& path) override {
    // A child's handle gives the picture of the whole window it lies in.
    QWidget* widget = WidgetOf(TopLevelOf(window));
    if (!widget) return false;
    ShowPendingEdits();
    return widget->grab().save(QString::fromStdString(path), "PNG");
  }

  QWidget* WidgetOf(HWND window) const {
    const auto it = widgets_.find(window);
    return it == widgets_.end() ? nullptr : it->second;
  }

  // Where a window's children go: a frame's client area, or the window's own widget.
  QWidget* ContainerOf(HWND window) const {
    QWidget* widget = WidgetOf(window);
    if (auto* frame = dynamic_cast<FrameWidget*>(widget)) return frame->Client();
    return widget;
  }

 protected:
  // Returning true ends an event here; returning false passes it on to the widget. The checks go
  // from general to particular: events of no interest, widgets without a window, disabled windows,
  // the mouse, then keys.
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick && type != QEvent::KeyRelease)
      return false;
    auto* widget = qobject_cast<QWidget*>(object);
    const HWND window = WindowOfWidget(widget);
    if (!window || !IsWindow(window)) return false;
    // A window with a modal dialog above it takes no input, as its disabled state says.
    if (!IsWindowEnabled(TopLevelOf(window))) return true;
    // What a person types or clicks at goes into what the controls hold now.
    if (type != QEvent::KeyRelease) ShowPendingEdits();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      // The widget still gets the click after this, so the program is told of it and the control
      // reacts as well. The message carries no position.
      if (GetWindowInfo(window)->kind == WindowKind::Child) PostMessage(window, WM_LBUTTONDOWN, 0, 0);
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const UINT vk = VirtualKey(key->key());
    if (!vk) return false;
    const Qt::KeyboardModifiers m = key->modifiers();
    // Qt reports Shift with Tab as Backtab, which VirtualKey maps to VK_TAB; counting it as Shift
    // keeps the direction.
    const KeyModifiers mods{(m & Qt::ShiftModifier) || key->key() == Qt::Key_Backtab, (m & Qt::ControlModifier) != 0,
                            (m & Qt::AltModifier) != 0};
    const bool menuBar = GetMenu(TopLevelOf(window)) != nullptr;
    // Qt asks with ShortcutOverride before it tries its shortcuts; an accepted event comes back as
    // an ordinary KeyPress. In a window with a menu, Alt+F is not accepted and opens a popup,
    // while Alt+F4 is accepted and then posted below as WM_SYSKEYDOWN.
    if (type == QEvent::ShortcutOverride) {
      // Alt and a letter opens the menu bar's popups in a window with a menu; everywhere
      // else keys are the program's, not Qt's shortcuts.
      if (!(menuBar && mods.alt && vk != VK_F4)) event->accept();
      return false;
    }
    const ControlKind kind = ControlKindOf(window);
    const bool lineEdit = dynamic_cast<QLineEdit*>(widget) != nullptr;
    // VK_F1 + 11 is F12. Left, Right, Home and End count as typing, so they move the caret in a
    // one-line field, whereas Up, Down, Enter, Escape, Tab and Ctrl+A go to the program.
    const bool typing = !mods.alt && !mods.control && vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_TAB &&
                        !(vk >= VK_F1 && vk <= VK_F1 + 11) && vk != VK_UP && vk != VK_DOWN;
    // Typing into a one-line field, and moving about a list or the log, are left to the
    // widget; everything else reaches the program as its keyboard messages.
    if (lineEdit && typing) return false;
    // An edit control without a QLineEdit is a multi-line one. With Alt held, these keys go to the
    // program even there.
    if (IsNavigation(vk) && !mods.alt &&
        (kind == ControlKind::ListBox || kind == ControlKind::ComboBox || (kind == ControlKind::Edit && !lineEdit)))
      return false;
    // The press of such a key was kept from the widget, so its release is too; no message is
    // posted for it.
    if (type == QEvent::KeyRelease) return true;
    // The modifiers travel in lParam, since the message may be read after the keys are up.
    // Returning true keeps the widget from acting on the key a second time.
    PostMessage(window, mods.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(mods));
    return true;
  }

 private:
  // Each entry points to a living widget. Frames are deleted through WindowDestroyed; child
  // widgets are owned by their Qt parent and may go with it.
  std::map<HWND, QWidget*> widgets_;
  bool waiting_ = false;
};

// Null until StartHost has run; the functions below that use it check for that.
QtHost* theHost = nullptr;

}  // namespace

// The order matters: the message handler is in place before the application can print anything,
// and the host needs the application for its event filter. Qt keeps references to argc and argv,
// so both must live as long as the application. An application that exists already is used as it
// is.
void StartHost(int& argc, char** argv) {
  if (theHost) return;
  qInstallMessageHandler(DropOffscreenWarnings);
  if (!qApp) {
    auto* application = new QApplication(argc, argv);
    // Otherwise Qt would quit when its last window closes, though the program may go on to open
    // another.
    application->setQuitOnLastWindowClosed(false);
  }
  ApplyClassicLook(*qApp);
  theHost = new QtHost();
  SetDisplayHost(theHost);
}

std::string ShownText(HWND window) {
  ShowPendingEdits();
  QWidget* widget = theHost ? theHost->WidgetOf(window) : nullptr;
  // Each kind of widget keeps its text elsewhere; whatever is none of these kinds, such as a
  // frame, answers with its window title.
  if (auto* view = dynamic_cast<QPlainTextEdit*>(widget)) return EncodeText(view->toPlainText());
  if (auto* line = dynamic_cast<QLineEdit*>(widget)) return EncodeText(line->text());
  if (auto* button = dynamic_cast<QAbstractButton*>(widget)) return EncodeText(button->text());
  if (auto* label = dynamic_cast<QLabel*>(widget)) return EncodeText(label->text());
  if (widget) return EncodeText(widget->windowTitle());
  return {};
}

bool ShowsAllOfItsControl(HWND edit) {
  QWidget* widget = theHost ? theHost->WidgetOf(edit) : nullptr;
  return widget && !HoldsGatheredChanges(widget);
}

bool ShowsWaitCursor() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

void SelectInWidget(HWND edit, int start, int end) {
  // The positions count characters in the widget, so it must hold the control's current text
  // first.
  ShowPendingEdits();
  auto* view = dynamic_cast<QPlainTextEdit*>(theHost ? theHost->WidgetOf(edit) : nullptr);
  if (!view) return;
  QTextCursor cursor(view->document());
  // The first call sets the anchor and the second moves only the caret, so an end before the start
  // selects backwards. A one-line field is not a QPlainTextEdit and is left as it is.
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  view->setTextCursor(cursor);
}

WidgetGeometry GeometryOf(HWND window) {
  QWidget* widget = theHost ? theHost->WidgetOf(window) : nullptr;
  if (!widget) return {0, 0, 0, 0, false};
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  return {at.x(), at.y(), widget->width(), widget->height(), widget->isVisible()};
}

std::string ResolvedFontFamily(HWND window) {
  QWidget* widget = theHost ? theHost->WidgetOf(window) : nullptr;
  return widget ? QFontInfo(widget->font()).family().toStdString() : std::string();
}

ClientPicture ClientPixels(HWND window) {
  auto* backing = dynamic_cast<BackingWidget*>(theHost ? theHost->ContainerOf(window) : nullptr);
  ClientPicture picture;
  if (!backing) return picture;
  // In this format a pixel reads as 0xFFRRGGBB; the mask below takes off the top byte.
  const QImage image = backing->Image().convertToFormat(QImage::Format_RGB32);
  picture.width = image.width();
  picture.height = image.height();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(image.pixel(x, y) & 0x00FFFFFF);
  return picture;
}

bool ShotOfWindows(const std::string& path) {
  if (!theHost) return false;
  QRect bounds;
  std::vector<std::pair<QPixmap, QPoint>> layers;
  // Later windows in this order are painted over earlier ones.
  for (const HWND window : TopLevelWindows()) {
    const WindowInfo* info = GetWindowInfo(window);
    QWidget* widget = theHost->WidgetOf(window);
    if (!info || !info->visible || !widget) continue;
    const QPoint at(info->rect.left, info->rect.top);
    layers.emplace_back(widget->grab(), at);
    bounds |= QRect(at, layers.back().first.size());
  }
  // With no visible window there is nothing to save, and no file is written.
  if (bounds.isEmpty()) return false;
  QImage picture(bounds.size(), QImage::Format_RGB32);
  picture.fill(colours::kButtonShadow);
  QPainter painter(&picture);
  // Screen positions are moved so that the corner of the bounds becomes 0, 0: windows at 10, 20
  // and 50, 60 are drawn at 0, 0 and 40, 40. Gaps between them keep the fill colour.
  for (const auto& [layer, at] : layers) painter.drawPixmap(at - bounds.topLeft(), layer);
  painter.end();
  return picture.save(QString::fromStdString(path), "PNG");
}

void ClickWidget(HWND button) {
  // Qt's click() presses and releases the button without a mouse event, so eventFilter does not
  // see it; a disabled button ignores it.
  if (auto* widget = dynamic_cast<QAbstractButton*>(theHost ? theHost->WidgetOf(button) : nullptr)) widget->click();
}

}  // namespace win::qt
