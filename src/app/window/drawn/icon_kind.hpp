#pragma once
// The names of the outline icons, in the order of IconShape's path table; QML writes
// IconKind.Trash where it means kind 17.

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quillmark::app {

namespace icon_kinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(IconKind)

enum class IconKind : int {
  None = 0,
  Home,
  Book,
  Checklist,
  GraduationCap,
  Plus,
  Search,
  Bell,
  Timer,
  Sun,
  Moon,
  Calendar,
  Palette,
  Alarm,
  Inbox,
  Download,
  Filter,
  Trash,
  ChevronRight,
  Check,
  Info,
  Pencil,
  Document,
  Flag,
  More,
  Grid,
  List,
  Stopwatch,
  Sparkles,
  Eye,
  Printer,
  Undo,
  Star,
  Close,
  ChevronLeft,
  ChevronDown,
  Chat,
  Mail,
  Power,
  // Grid under a second name for QML: the 6.4 linter reads IconKind.Grid as the Grid positioner.
  Widgets = Grid,
};
Q_ENUM_NS(IconKind)
}  // namespace icon_kinds

using icon_kinds::IconKind;

}  // namespace quillmark::app
