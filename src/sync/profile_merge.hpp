#pragma once
// The profile changed on both sides since the last agreement, merged field by field against the
// agreed row: a field one side changed takes that side's value; a field both changed to
// different values is a conflict, which keeps the device's value. Pure: no input or output.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "sync/row.hpp"

namespace quillmark::sync::merge {

struct ProfileMerge {
  // The device's profile with the fields only the server changed taken from `pulled`.
  domain::Profile merged;
  // The columns both sides changed apart (or that no agreed row tells apart); none: merged.
  std::vector<std::string> conflicts;
};

// `pulled` is the device's profile with the server's row applied; the rows are the profile rows
// of the device, of the server read alone and of the last agreement (none when unknown). The
// pings read time is no field of the merge: it takes the later of the two.
ProfileMerge merge_profile(const domain::Profile& device, const domain::Profile& pulled,
                           const row::Row& device_row, const row::Row& server_row,
                           const std::optional<domain::Json>& agreed_row);

// The profile row of what the server holds, read alone: the device's values kept where the row
// has none would make a change stored here look agreed.
row::Row server_profile_row(const domain::Json& pulled_row, std::string_view user_id);

struct ProfilePush {
  // The account and the fields changed here since the agreement that the server left as agreed;
  // the account alone: nothing to write.
  row::Row changes;
  // The agreement once they are written: the agreed row with the fields sent as sent.
  row::Row agreed;
};

// What a push writes of the profile over the server's row read just now, field by field: a
// field the server changed since the agreement is left to the next pull (merged there, or held
// when changed here too), while the fields only this device changed still go.
ProfilePush profile_push(const row::Row& device_row, const row::Row& server_row,
                         const domain::Json& agreed_row);

// The columns of the fields named by `conflicts`, each field whole.
std::vector<std::string> held_columns(const std::vector<std::string>& conflicts);
// Whether a push would write anything of the device's row beside the held columns.
bool changed_beyond(const row::Row& device_row, const domain::Json& agreed_row,
                    const std::set<std::string>& held);

// The agreement after a merge that held `conflicts`: the server's row, with the fields of those
// columns as last agreed.
row::Row agreement_holding(const row::Row& server_row, const domain::Json& agreed_row,
                           const std::vector<std::string>& conflicts);

// The agreed profile row of a snapshot, when the row kept fits the agreed hash.
std::optional<domain::Json> agreed_profile_row(const std::optional<std::string>& row_text,
                                               const std::optional<std::string>& profile_hash);

}  // namespace quillmark::sync::merge
