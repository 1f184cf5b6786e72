#pragma once
// Secrets kept outside the database (the saved sign-in). Values are UTF-8 texts; a missing entry
// is never an error. Every operation may be called from any thread.

#include <expected>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::integrations {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The value, or none when there is no entry; or an error text.
  virtual std::expected<std::optional<std::string>, std::string> get(std::string_view key) = 0;
  // Stores the value, replacing an existing one.
  virtual std::expected<void, std::string> set(std::string_view key, std::string_view value) = 0;
  // Removes the entry; a missing entry is success.
  virtual std::expected<void, std::string> remove(std::string_view key) = 0;
};

// The desktop's Secret Service (GNOME Keyring, KWallet and the like) through libsecret. Each
// key is one item with the attributes service = the service name and account = the key.
class SystemSecretStore final : public SecretStore {
 public:
  explicit SystemSecretStore(std::string service) : service_(std::move(service)) {}
  std::expected<std::optional<std::string>, std::string> get(std::string_view key) override;
  std::expected<void, std::string> set(std::string_view key, std::string_view value) override;
  std::expected<void, std::string> remove(std::string_view key) override;

 private:
  std::string service_;
};

// For test and demonstration runs: empty at start, gone at exit.
class MemorySecretStore final : public SecretStore {
 public:
  std::expected<std::optional<std::string>, std::string> get(std::string_view key) override;
  std::expected<void, std::string> set(std::string_view key, std::string_view value) override;
  std::expected<void, std::string> remove(std::string_view key) override;

 private:
  std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace quillmark::integrations
