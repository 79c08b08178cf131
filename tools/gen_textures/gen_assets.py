#!/usr/bin/env python3
"""Writes the game's templates, materials, meshes and animation controllers as JSON under
assets/ (Prefab/, Materials/, Animations/ and the Gallery scene). Every model is built from
the engine's primitives and a few small generated meshes; nothing here is art from outside.

Run from anywhere: python3 tools/gen_textures/gen_assets.py
The files it writes are committed; edit this script, not the output.
"""
import json
import os

import meshes
from parts import materials, prefabs, animations, gallery

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("Prefab/Mesh/LowSphere", meshes.low_sphere())
    write("Prefab/Mesh/DahliaHead", meshes.dahlia_head())
    write("Prefab/Mesh/GerberaHead", meshes.gerbera_head())
    write("Prefab/Mesh/DahliaHead_Front", meshes.turned_to_front(meshes.dahlia_head()))
    write("Prefab/Mesh/GerberaHead_Front", meshes.turned_to_front(meshes.gerbera_head()))
    write("Prefab/Mesh/Leaf", meshes.leaf())
    write("Prefab/Mesh/BouquetWrap", meshes.bouquet_wrap())
    write("Prefab/Mesh/ArchTube", meshes.arch_tube())
    for path, data in materials.all_materials().items():
        write(path, data)
    for path, data in animations.all_controllers().items():
        write(path, data)
    for path, data in prefabs.all_prefabs().items():
        write(path, data)
    write("Scenes/Gallery", gallery.scene(prefabs.gallery_paths()))
    for path, data in gallery.posed_templates(prefabs.runner(), prefabs.girl()).items():
        write(path, data)
    write("Scenes/Gallery_Runner", gallery.runner_scene(prefabs.runner()))
    write("Scenes/Gallery_Girl", gallery.girl_scene(prefabs.runner()))
    write("Scenes/Gallery_Presents", gallery.presents_scene(prefabs.gate(), prefabs.PLUS_PRESENTS, prefabs.MINUS_PRESENTS))
    write("Scenes/Gallery_Gate", gallery.gate_scene(prefabs.gate(), prefabs.runner()))


if __name__ == "__main__":
    main()
