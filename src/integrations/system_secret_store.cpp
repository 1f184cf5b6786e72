#include "domain/text/unicode_text.hpp"
#include "integrations/secret_store.hpp"

#include "net/shared_library.hpp"

#include <libsecret/secret.h>

namespace quillmark::integrations {
namespace {

// libsecret (and the GIO stack under it) is opened on first use; see net/shared_library.hpp.
// clang-format off
#define QM_SECRET_FUNCTIONS(X)                                                                     \
  X(service_get_sync) X(password_lookup_binary_sync) X(password_store_binary_sync)                 \
  X(password_clear_sync) X(value_new) X(value_get) X(value_unref)

// Each member is the libsecret function of the same name with "secret_" in front.
struct SecretFunctions {
#define QM_SECRET_MEMBER(name) decltype(&secret_##name) name = nullptr;
  QM_SECRET_FUNCTIONS(QM_SECRET_MEMBER)
#undef QM_SECRET_MEMBER
};

std::expected<SecretFunctions, std::string> load_libsecret() {
  return net::load_functions<SecretFunctions>("libsecret-1.so.0", "libsecret", [](SecretFunctions& f, const auto& bind) {
#define QM_SECRET_BIND(name) bind(f.name, "secret_" #name);
    QM_SECRET_FUNCTIONS(QM_SECRET_BIND)
#undef QM_SECRET_BIND
  });
}

const std::expected<SecretFunctions, std::string>& libsecret() {
  static const std::expected<SecretFunctions, std::string> functions = load_libsecret();
  return functions;
}

const SecretSchema* schema() {
  static const SecretSchema instance = {
      "quillmark.SecretStore",
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &instance;
}

std::string take_error(GError* error) {
  std::string text = error && error->message ? error->message : "the Secret Service failed";
  if (error) g_error_free(error);
  return text;
}

// Connects to the Secret Service once per process; every operation reports the same failure.
const std::optional<std::string>& setup_failure() {
  static const std::optional<std::string> failure = []() -> std::optional<std::string> {
    if (!libsecret()) return libsecret().error();
    GError* error = nullptr;
    SecretService* service = libsecret()->service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) return take_error(error);
    // Kept for the life of the process so that later calls reuse the connection.
    return std::nullopt;
  }();
  return failure;
}

}  // namespace

std::expected<std::optional<std::string>, std::string> SystemSecretStore::get(std::string_view key) {
  if (const auto& failure = setup_failure()) return std::unexpected(*failure);
  const std::string account(key);
  GError* error = nullptr;
  SecretValue* value = libsecret()->password_lookup_binary_sync(schema(), nullptr, &error, "service", service_.c_str(),
                                                          "account", account.c_str(), nullptr);
  if (error) return std::unexpected(take_error(error));
  if (!value) return std::optional<std::string>{};
  gsize length = 0;
  const gchar* data = libsecret()->value_get(value, &length);
  std::string text(data, length);
  libsecret()->value_unref(value);
  if (!domain::is_valid_utf8(text)) return std::unexpected(std::string("the stored secret is not UTF-8 text"));
  return std::optional<std::string>{std::move(text)};
}

std::expected<void, std::string> SystemSecretStore::set(std::string_view key, std::string_view value) {
  if (const auto& failure = setup_failure()) return std::unexpected(*failure);
  const std::string account(key);
  const std::string label = "QuillMark: " + account;
  SecretValue* secret = libsecret()->value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
  GError* error = nullptr;
  const gboolean stored = libsecret()->password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret,
                                                            nullptr, &error, "service", service_.c_str(), "account",
                                                            account.c_str(), nullptr);
  libsecret()->value_unref(secret);
  if (!stored || error) return std::unexpected(take_error(error));
  return {};
}

std::expected<void, std::string> SystemSecretStore::remove(std::string_view key) {
  if (const auto& failure = setup_failure()) return std::unexpected(*failure);
  const std::string account(key);
  GError* error = nullptr;
  // FALSE without an error means there was nothing to remove, which is success.
  (void)libsecret()->password_clear_sync(schema(), nullptr, &error, "service", service_.c_str(), "account", account.c_str(),
                                   nullptr);
  if (error) return std::unexpected(take_error(error));
  return {};
}

}  // namespace quillmark::integrations
// clang-format on
