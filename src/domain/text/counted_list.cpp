/*
 * Joins the non-zero counts into one phrase, dropping zeros first so that the separators fit what
 * remains.
 */
#include "domain/text/counted_list.hpp"

#include <vector>

namespace quillmark::domain {

std::string counted_list(std::span<const Counted> counts) {
  std::vector<std::string> pieces;
  for (const Counted& c : counts) {
    if (c.n > 0)
      pieces.push_back(std::to_string(c.n) + " " + std::string(c.n == 1 ? c.one : c.many));
  }
  std::string text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Two pieces get only " and "; three get ", " then " and ".
    if (i > 0) text += i + 1 == pieces.size() ? " and " : ", ";
    text += pieces[i];
  }
  return text;
}

}  // namespace quillmark::domain
