#pragma once
// What a pull takes onto a record of the device: of the members a record keeps in its extra-field
// map, only those whose value the server's row changed. The rest stay as the device holds them:
// a member no row carries, and one the server holds as this device would have sent it.

#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::sync::merge {

// For each merged record that stands in place of the device's record of its id (a different
// record: the server's), its extra members become the device's with the server's changes.
void keep_device_members(std::vector<domain::ClassItem>& merged,
                         const std::vector<domain::ClassItem>& device, std::string_view user_id);
void keep_device_members(std::vector<domain::TaskItem>& merged,
                         const std::vector<domain::TaskItem>& device, std::string_view user_id);

}  // namespace quillmark::sync::merge
