#pragma once
// A single-threaded cell with a borrow flag: the one application state lives in one, and every
// handler, timer and posted job holds a reference to it. "In use" means borrowed further up the
// UI thread's stack; code that must not wait checks that before borrowing.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace quillmark::app {

// The borrow bookkeeping, apart from the value so that scheduling code needs no state type.
class CellBorrows {
 public:
  bool in_use() const { return readers_ > 0 || writer_; }
  bool can_read() const { return !writer_; }

 protected:
  void lock_read() {
    if (writer_) fail("already borrowed for change");
    ++readers_;
  }
  void unlock_read() { --readers_; }
  void lock_write() {
    if (in_use()) fail("already borrowed");
    writer_ = true;
  }
  void unlock_write() { writer_ = false; }

 private:
  // Borrowing a busy cell is a programming error (a handler re-entered itself): stop at once
  // rather than let two pieces of code change the state under each other.
  [[noreturn]] static void fail(const char* what) {
    std::fputs("application state ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
  }

  int readers_ = 0;
  bool writer_ = false;

  template <class T>
  friend class SharedCell;
};

template <class T>
class SharedCell : public CellBorrows {
 public:
  template <class... Args>
  explicit SharedCell(Args&&... args) : value_(std::forward<Args>(args)...) {}
  SharedCell(const SharedCell&) = delete;
  SharedCell& operator=(const SharedCell&) = delete;

  class Ref {
   public:
    explicit Ref(SharedCell& cell) : cell_(&cell) { cell_->lock_read(); }
    Ref(Ref&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref& operator=(Ref&&) = delete;
    ~Ref() {
      if (cell_ != nullptr) cell_->unlock_read();
    }
    const T& operator*() const { return cell_->value_; }
    const T* operator->() const { return &cell_->value_; }

   private:
    SharedCell* cell_;
  };

  class RefMut {
   public:
    explicit RefMut(SharedCell& cell) : cell_(&cell) { cell_->lock_write(); }
    RefMut(RefMut&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
    RefMut(const RefMut&) = delete;
    RefMut& operator=(const RefMut&) = delete;
    RefMut& operator=(RefMut&&) = delete;
    ~RefMut() {
      if (cell_ != nullptr) cell_->unlock_write();
    }
    T& operator*() const { return cell_->value_; }
    T* operator->() const { return &cell_->value_; }

   private:
    SharedCell* cell_;
  };

  Ref borrow() { return Ref(*this); }
  RefMut borrow_mut() { return RefMut(*this); }
  std::optional<Ref> try_borrow() {
    if (!can_read()) return std::nullopt;
    return std::optional<Ref>(std::in_place, *this);
  }
  std::optional<RefMut> try_borrow_mut() {
    if (in_use()) return std::nullopt;
    return std::optional<RefMut>(std::in_place, *this);
  }

 private:
  T value_;
};

}  // namespace quillmark::app
