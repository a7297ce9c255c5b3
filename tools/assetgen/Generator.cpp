/*
 * Builds textures and models in memory, encodes them as PNG, JPEG or Collada text, and passes the
 * results to writeIfChanged under the given resource folder.
 */
#include "assetgen/Generator.h"

#include "assetgen/ColladaWriter.h"
#include "assetgen/Fishes.h"
#include "assetgen/Grass.h"
#include "assetgen/Seabed.h"
#include "assetgen/Textures.h"

namespace assetgen {

bool generateTextures(const std::filesystem::path& res) {
    const std::filesystem::path tex = res / "textures";
    // Unlike &&, &= does not short-circuit: after one failed write the remaining textures are
    // still made and written, and the result stays false.
    bool ok = true;
    ok &= writeIfChanged(tex / "ocean" / "dudv.png", encodePng(makeOceanDudv(256)));
    ok &= writeIfChanged(tex / "ocean" / "normal.png", encodePng(makeOceanNormal(512)));
    ok &= writeIfChanged(tex / "ocean" / "caustics.png", encodePng(makeCaustics(512)));
    ok &= writeIfChanged(tex / "ocean" / "foam.png", encodePng(makeFoam(512)));
    ok &= writeIfChanged(tex / "land" / "normal.jpg", encodeJpg(makeSandNormal(512), 92));
    // The temporary SeabedMap lives until the whole statement ends, so its image is still valid
    // while being encoded.
    ok &= writeIfChanged(tex / "land" / "height.png", encodePng(SeabedMap().image()));
    ok &= writeIfChanged(tex / "clouds.png", encodePng(makeClouds(1024)));
    return ok;
}

bool generateModels(const std::filesystem::path& res) {
    const std::filesystem::path dir = res / "models" / "fishes";
    bool ok = true;
    for (const auto& species : fishSpecies()) {
        // The species name both selects the model and names its file, so renaming a species leaves
        // the old .dae behind.
        ok &= writeIfChanged(dir / (species.name + ".dae"), writeCollada(makeFish(species.name)));
    }
    ok &= writeIfChanged(dir / "Grass1.dae", writeCollada(makeGrass1()));
    ok &= writeIfChanged(dir / "Grass2.dae", writeCollada(makeGrass2()));
    return ok;
}

} // namespace assetgen
