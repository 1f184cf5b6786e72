// The sync engine lands here; the library exists so the layers link in their final shape.
namespace quillmark::sync {}
