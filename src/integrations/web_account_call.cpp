#include "integrations/web_account_call.hpp"

#include <system_error>
#include <thread>

namespace quillmark::integrations::web {

Route route(const WebCall& call) {
  struct Visitor {
    Route operator()(const EmailPrefsLoad&) const { return {"GET", "/api/email/prefs"}; }
    Route operator()(const EmailPrefsSave&) const { return {"PUT", "/api/email/prefs"}; }
    Route operator()(const Feedback&) const { return {"POST", "/api/feedback"}; }
    Route operator()(const DeleteAccount&) const { return {"DELETE", "/api/account"}; }
    Route operator()(const Photo&) const { return {"POST", "/api/avatar"}; }
  };
  return std::visit(Visitor{}, call);
}

void WebReplyQueue::push(WebReply reply) {
  std::lock_guard lock(mutex_);
  replies_.push_back(std::move(reply));
}

std::vector<WebReply> WebReplyQueue::take_all() {
  std::lock_guard lock(mutex_);
  std::vector<WebReply> taken;
  taken.swap(replies_);
  return taken;
}

bool worth_fresh_token(std::uint16_t status) {
  return status == 401 || status == 404 || (status >= 300 && status <= 399);
}

AccountReply send_with_session_token(const AccountClient& client, const WebCallJob& job,
                                     const SessionTokenSource& token, bool force_fresh) {
  const auto session = token(force_fresh);
  if (!session)
    return AccountReply{.status = static_cast<std::uint16_t>(session.error().network ? 0 : 401),
                        .body = {}};
  const Route where = route(job.call);
  return client.send(where.method, where.path, *session, job.body);
}

WebReply run_web_account_call(const WebCallJob& job, const SessionTokenSource& token) {
  WebReply reply{.user_id = job.user_id, .call = job.call, .body = nullptr, .status = 0};
  const auto client =
      AccountClient::create(job.base_address ? *job.base_address : web_base_address());
  if (!client) return reply;
  AccountReply answer = send_with_session_token(*client, job, token, false);
  if (worth_fresh_token(answer.status)) answer = send_with_session_token(*client, job, token, true);
  reply.status = answer.status;
  reply.body = std::move(answer.body);
  return reply;
}

std::expected<void, std::string> spawn_web_account_call(WebCallJob job, SessionTokenSource token,
                                                        std::shared_ptr<WebReplyQueue> queue,
                                                        std::function<void()> deliver) {
  try {
    std::thread([job = std::move(job), token = std::move(token), queue = std::move(queue),
                 deliver = std::move(deliver)] {
      queue->push(run_web_account_call(job, token));
      if (deliver) deliver();
    }).detach();
  } catch (const std::system_error& error) {
    return std::unexpected(std::string(error.what()));
  }
  return {};
}

}  // namespace quillmark::integrations::web
