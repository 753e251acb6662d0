"""Building blocks of the editor's scene and view files: each returns the JSON object the game reads,
with its keys in the order given, so the written files stay byte-stable."""


def node(name, **fields):
    """A scene object or view node: its name, then the fields in the order given (layer, active,
    position, rotation, scale, components, children, ...)."""
    return {"name": name, **fields}


def comp(type_name, **fields):
    """A component of any type with its fields in the order given."""
    return {"type": type_name, **fields}


def rect(anchor_min, anchor_max, size, position):
    """A RectTransform from its anchors, size delta and anchored position."""
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), sizeDelta=list(size),
                anchoredPosition=list(position))


def stretch():
    """A RectTransform that fills its parent."""
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def mesh(shape, color, lit=True, **material):
    """A MeshRenderer of a built-in mesh with a plain material."""
    return comp("MeshRenderer", mesh=shape, material={"color": color, "lit": lit, **material})


def sprite(path, sorting_layer, order):
    """A SpriteRenderer on a sorting layer."""
    return comp("SpriteRenderer", sprite=path, sortingLayer=sorting_layer, order=order)


def image(color, sprite_path, raycast=True, **fields):
    """A UI Image with a sprite (fields such as preserveAspect or imageType follow it)."""
    return comp("Image", color=color, raycastTarget=raycast, sprite=sprite_path, **fields)


def localized(text, font, size, color, horizontal, vertical, text_id, raycast=False):
    """A UI Text and the LocalizedText that fills it from the string table."""
    return [comp("Text", text=text, font=font, fontSize=size, color=color, horizontalAlign=horizontal,
                 verticalAlign=vertical, raycastTarget=raycast),
            comp("OstrilonGame.LocalizedText", textID=text_id)]


def button(target, method, interactable=True, **fields):
    """A UI Button that calls one method when clicked (fields such as disabledColor follow)."""
    return comp("Button", onClick=[{"target": target, "method": method}], interactable=interactable, **fields)
