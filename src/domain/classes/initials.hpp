#pragma once
// Two-letter initials of a class for its badge ("Intro to Computer Science 101" gives "CS").

#include <string>
#include <string_view>

namespace quillmark::domain {

std::string class_initials(std::string_view name);

}  // namespace quillmark::domain
