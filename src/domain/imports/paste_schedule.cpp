#include "domain/imports/paste_schedule.hpp"

#include "domain/core/json_numbers.hpp"

namespace quillmark::domain {

Json credits_json(double credits) { return number_json(credits); }

}  // namespace quillmark::domain
