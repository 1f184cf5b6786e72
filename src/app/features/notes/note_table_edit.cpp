// Its meta-object is generated from the header next to this file.
#include "app/features/notes/note_table_edit.hpp"
