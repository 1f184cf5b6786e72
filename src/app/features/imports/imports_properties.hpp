#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_IMPORTS_PROPERTIES(X) \
  X(quillmark::app::RowModel*, calendarFeeds, calendar_feeds, nullptr)     \
  X(quillmark::app::RowModel*, feedReviewRows, feed_review_rows, nullptr)  \
  X(quillmark::app::ImportPreview, importPreview, import_preview, )
// clang-format on
