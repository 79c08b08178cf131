"""Helpers that write template objects in the engine's template format."""

CUSTOM = {"LowSphere", "DahliaHead", "GerberaHead", "DahliaHead_Front", "GerberaHead_Front", "Leaf", "BouquetWrap",
          "ArchTube"}


def mesh_path(mesh):
    return ("Prefab/Mesh/" if mesh in CUSTOM else "Primitive/") + mesh


def renderer(mesh, mat):
    return {"type": "MeshRenderer", "mesh": mesh_path(mesh), "material": "Materials/" + mat if "/" not in mat else mat}


def box_collider(size, center=(0, 0, 0), trigger=True):
    c = {"type": "BoxCollider", "isTrigger": trigger, "size": list(size)}
    if any(center):
        c["center"] = list(center)
    return c


def obj(name, children=(), comps=(), pos=None, rot=None, scale=None, tag=None, active=None, template=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None and any(pos):
        o["position"] = [round(v, 4) for v in pos]
    if rot is not None and any(rot):
        o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def part(name, mesh, mat, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=(), comps=(), **kw):
    return obj(name, children=children, comps=[renderer(mesh, mat), *comps], pos=pos, rot=rot, scale=scale, **kw)
