// The resource bundles are registered by Qt's generated initialisers; this translation unit
// only gives the library a body of its own.
namespace r8 {
int resourcesAnchor()
{
    return 0;
}
} // namespace r8
