#pragma once
// One blocking GET whose body is handed over piece by piece as it arrives, for downloads too
// large to hold in memory. Like http_perform, redirects are reported, never followed.

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "net/http_client.hpp"

namespace quillmark::net {

struct StreamReply {
  std::uint16_t status = 0;
  std::string redirect_to;  // the absolute address a 3xx reply names, if any
};

// Receives each piece of a 2xx body (at most 65,536 bytes); false stops the transfer.
using ChunkSink = std::function<bool(std::string_view)>;

// The reply once the body ended, or the transport's description of what went wrong (no reply,
// the connection dropped or the time limit ran out mid-body, or the sink stopped it). Bodies of
// other statuses are read and dropped. `request.max_body` is not used: the sink decides.
std::expected<StreamReply, std::string> http_stream(const HttpRequest& request,
                                                    const ChunkSink& sink);

}  // namespace quillmark::net
