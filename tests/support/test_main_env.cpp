// Shared bits of every test program: nothing runs here yet but the link anchor for helpers
// that later test support files add.
namespace tb::test {
void linkAnchor() {}
} // namespace tb::test
