// The operating-system adapters land here; the library exists so the layers link in their final shape.
namespace quillmark::integrations {}
