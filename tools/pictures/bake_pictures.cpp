// Decodes the game's XPM pictures at build time into a C++ source of their pixels, 32 bits each
// as Qt keeps them in memory, so that the game copies each picture at start-up instead of reading
// its text. Usage: bake_pictures OUT.cpp PICTURE.xpm...
#include <QFileInfo>
#include <QImage>

#include <cstdio>

namespace {

bool bake(std::FILE* out, int index, const char* path) {
  QImage image(QString::fromLocal8Bit(path));
  if (image.isNull()) {
    std::fprintf(stderr, "bake_pictures: cannot read %s\n", path);
    return false;
  }
  const bool alpha = image.hasAlphaChannel();
  image = image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  std::fprintf(out, "const std::uint32_t picture%d[] = {", index);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) std::fprintf(out, "%s0x%08x", (x + y) ? "," : "", row[x]);
    std::fputc('\n', out);
  }
  std::fprintf(out, "};\n");
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out, "// Made by bake_pictures from the game's XPM files.\n");
  std::fprintf(out, "#include \"qtview/baked_pictures.h\"\n\nnamespace qtview {\nnamespace {\n");
  bool ok = true;
  for (int i = 2; i < argc; ++i) ok = bake(out, i - 2, argv[i]) && ok;
  std::fprintf(out, "const BakedPicture pictures[] = {\n");
  for (int i = 2; i < argc; ++i) {
    const QImage image(QString::fromLocal8Bit(argv[i]));
    std::fprintf(out, "    {\"%s\", %d, %d, %s, picture%d},\n",
                 QFileInfo(QString::fromLocal8Bit(argv[i])).fileName().toUtf8().constData(),
                 image.width(), image.height(), image.hasAlphaChannel() ? "true" : "false", i - 2);
  }
  std::fprintf(out, "};\n}  // namespace\n\n");
  std::fprintf(out,
               "std::span<const BakedPicture> bakedPictures() { return pictures; }\n\n}  // "
               "namespace qtview\n");
  ok = std::fclose(out) == 0 && ok;
  if (!ok) std::remove(argv[1]);
  return ok ? 0 : 1;
}
