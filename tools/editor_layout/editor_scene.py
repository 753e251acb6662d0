"""The level editor's scene: cameras, light, scenery, the character and the editing handles."""
from layout import button, comp, image, localized, mesh, node, rect, sprite, stretch  # noqa: F401

SCENE = {
    "name": 'DrawEditor',
    "objects": [
        node(
            'Main Camera',
            position=[0, 0, -10],
            components=[
                comp('Camera', orthographic=True, orthographicSize=6, backgroundColor='#7FD3FF'),
                comp(
                    'DrawPuzzle3DGame.Editor.GroupCamera',
                    mainCamera='.',
                    outlineCamera='Highlight',
                    gridCamera='Grid',
                ),
            ],
            children=[
                node(
                    'Grid',
                    active=False,
                    components=[
                        comp(
                            'Camera',
                            orthographic=True,
                            orthographicSize=6,
                            depth=1,
                            clearFlags='NOTHING',
                        ),
                    ],
                ),
                node(
                    'Highlight',
                    components=[
                        comp(
                            'Camera',
                            orthographic=True,
                            orthographicSize=6,
                            depth=2,
                            clearFlags='DEPTH_ONLY',
                        ),
                        comp('DrawPuzzle3DGame.Editor.OutlineCamera'),
                    ],
                ),
            ],
        ),
        node('Light', rotation=[50, -25, 0], components=[comp('Light', intensity=1.0)]),
        node(
            'Scenery',
            children=[
                node(
                    'HillFar1',
                    position=[-2.6, -5.2, 7],
                    scale=[6, 4.2, 1],
                    components=[mesh('Sphere', '#8CEB8F')],
                ),
                node(
                    'HillFar2',
                    position=[2.8, -5.6, 7],
                    scale=[7, 4.6, 1],
                    components=[mesh('Sphere', '#8CEB8F')],
                ),
                node(
                    'HillNear',
                    position=[0.2, -6.6, 6],
                    scale=[9, 3.4, 1],
                    components=[mesh('Sphere', '#58D26B')],
                ),
                node(
                    'Cloud1a',
                    position=[-2.1, 4.6, 8],
                    scale=[1.6, 0.7, 0.5],
                    components=[mesh('Sphere', '#FFFFFF')],
                ),
                node(
                    'Cloud1b',
                    position=[-1.5, 4.8, 8],
                    scale=[1.1, 0.8, 0.5],
                    components=[mesh('Sphere', '#FFFFFF')],
                ),
                node(
                    'Cloud2a',
                    position=[2.2, 3.6, 8],
                    scale=[1.4, 0.6, 0.5],
                    components=[mesh('Sphere', '#FFFFFF')],
                ),
                node(
                    'Cloud2b',
                    position=[2.7, 3.75, 8],
                    scale=[0.9, 0.6, 0.5],
                    components=[mesh('Sphere', '#FFFFFF')],
                ),
            ],
        ),
        node(
            'Walls',
            children=[
                node(
                    'WallLeft',
                    position=[-4.1, 1.0, 0],
                    components=[],
                    children=[
                        node(
                            'Shape',
                            scale=[0.9999999999999996, 16, 1],
                            components=[mesh('Cube', '#9B6BFF')],
                        ),
                        node(
                            'Trim',
                            position=[0, -7.92, 0],
                            scale=[1.0399999999999996, 0.16, 1.224],
                            components=[mesh('Cube', '#6A3FD1')],
                        ),
                    ],
                ),
                node(
                    'WallRight',
                    position=[4.1, 1.0, 0],
                    components=[],
                    children=[
                        node(
                            'Shape',
                            scale=[0.9999999999999996, 16, 1],
                            components=[mesh('Cube', '#9B6BFF')],
                        ),
                        node(
                            'Trim',
                            position=[0, -7.92, 0],
                            scale=[1.0399999999999996, 0.16, 1.224],
                            components=[mesh('Cube', '#6A3FD1')],
                        ),
                    ],
                ),
            ],
        ),
        node(
            'GridLines',
            children=[
                node(
                    'V0',
                    layer='TransparentFX',
                    position=[-4, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V1',
                    layer='TransparentFX',
                    position=[-3, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V2',
                    layer='TransparentFX',
                    position=[-2, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V3',
                    layer='TransparentFX',
                    position=[-1, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V4',
                    layer='TransparentFX',
                    position=[0, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V5',
                    layer='TransparentFX',
                    position=[1, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V6',
                    layer='TransparentFX',
                    position=[2, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V7',
                    layer='TransparentFX',
                    position=[3, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'V8',
                    layer='TransparentFX',
                    position=[4, 0, 0.6],
                    scale=[0.03, 16, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H0',
                    layer='TransparentFX',
                    position=[0, -7, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H1',
                    layer='TransparentFX',
                    position=[0, -6, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H2',
                    layer='TransparentFX',
                    position=[0, -5, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H3',
                    layer='TransparentFX',
                    position=[0, -4, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H4',
                    layer='TransparentFX',
                    position=[0, -3, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H5',
                    layer='TransparentFX',
                    position=[0, -2, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H6',
                    layer='TransparentFX',
                    position=[0, -1, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H7',
                    layer='TransparentFX',
                    position=[0, 0, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H8',
                    layer='TransparentFX',
                    position=[0, 1, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H9',
                    layer='TransparentFX',
                    position=[0, 2, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H10',
                    layer='TransparentFX',
                    position=[0, 3, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H11',
                    layer='TransparentFX',
                    position=[0, 4, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H12',
                    layer='TransparentFX',
                    position=[0, 5, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H13',
                    layer='TransparentFX',
                    position=[0, 6, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H14',
                    layer='TransparentFX',
                    position=[0, 7, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
                node(
                    'H15',
                    layer='TransparentFX',
                    position=[0, 8, 0.6],
                    scale=[8.2, 0.03, 1],
                    components=[mesh('Quad', '#FFFFFF66', lit=False, renderQueue=3000)],
                ),
            ],
        ),
        node(
            'Editor',
            components=[
                comp(
                    'DrawPuzzle3DGame.Editor.DrawEditor',
                    mainCamera='/Main Camera',
                    predefinedSize=[
                        {'name': 'Near', 'position': [0, 0], 'zoomSize': 5},
                        {'name': 'Normal', 'position': [0, 0], 'zoomSize': 6},
                        {'name': 'Far', 'position': [0, 0], 'zoomSize': 7.5},
                    ],
                    character='/Editor/Character',
                    platformParent='/Editor/Platforms',
                    obstacleParent='/Editor/Obstacles',
                    horizontalItems=['/Handles/HorizontalHandle0', '/Handles/HorizontalHandle1'],
                    verticalItems=['/Handles/VerticalHandle0', '/Handles/VerticalHandle1'],
                    moveItems=['/Handles/MoveHandle0', '/Handles/MoveHandle1'],
                    rotateItems=['/Handles/RotateHandle0', '/Handles/RotateHandle1'],
                ),
            ],
            children=[
                node(
                    'TouchZone',
                    layer='TouchZone',
                    position=[0, 0, 0.5],
                    components=[comp('BoxCollider', size=[40, 60, 1])],
                ),
                node('Platforms'),
                node('Obstacles'),
                node(
                    'Character',
                    position=[0, 2, 0],
                    components=[
                        comp('BoxCollider', size=[0.8, 1.9, 0.8], center=[0, 0.9, 0]),
                        comp('DrawPuzzle3DGame.Editor.Character'),
                    ],
                    children=[
                        node(
                            'Torso',
                            position=[0, 0.46, 0],
                            scale=[0.72, 0.36, 0.72],
                            components=[mesh('Capsule', '#FFA62B')],
                        ),
                        node(
                            'Belt',
                            position=[0, 0.36, 0],
                            scale=[0.74, 0.04, 0.74],
                            components=[mesh('Cylinder', '#DB7400')],
                        ),
                        node(
                            'FootL',
                            position=[-0.16, 0.06, 0],
                            scale=[0.22, 0.12, 0.36],
                            components=[mesh('Cube', '#26304F')],
                        ),
                        node(
                            'FootR',
                            position=[0.16, 0.06, 0],
                            scale=[0.22, 0.12, 0.36],
                            components=[mesh('Cube', '#26304F')],
                        ),
                        node(
                            'Head',
                            position=[0, 1.12, 0],
                            scale=[0.74, 0.74, 0.74],
                            components=[mesh('Sphere', '#FFC93C')],
                        ),
                        node(
                            'Face',
                            position=[0, 1.12, -0.39],
                            scale=[0.46, 0.46, 1],
                            components=[comp('SpriteRenderer', sprite='Art/emoji/smile', order=20)],
                        ),
                        node(
                            'Hat',
                            position=[0, 1.56, 0],
                            scale=[0.56, 0.36, 0.56],
                            components=[mesh('Cone', '#3F8CFF')],
                        ),
                        node(
                            'Pompom',
                            position=[0, 1.76, 0],
                            scale=[0.14, 0.14, 0.14],
                            components=[mesh('Sphere', '#FFFFFF')],
                        ),
                    ],
                ),
            ],
        ),
        node(
            'Handles',
            children=[
                node(
                    'MoveHandle0',
                    layer='Ghost',
                    active=False,
                    components=[
                        comp('BoxCollider', size=[0.7, 0.7, 0.2]),
                        comp(
                            'Base.TouchActionItem',
                            mouseDownEvent=[
                                {
                                    'target': '/Editor',
                                    'method': 'DrawPuzzle3DGame.Editor.DrawEditor.TapOnMoveButton',
                                    'argument': 0,
                                },
                            ],
                        ),
                    ],
                    children=[
                        node(
                            'Knob',
                            layer='Ghost',
                            scale=[0.55, 0.55, 1],
                            components=[sprite('Art/ui/button_round_blue', 'Default', 10)],
                        ),
                        node(
                            'Icon',
                            layer='Ghost',
                            position=[0, 0, -0.01],
                            scale=[0.5, 0.5, 1],
                            components=[sprite('Art/ui/icon_move', 'Default', 11)],
                        ),
                    ],
                ),
                node(
                    'MoveHandle1',
                    layer='Ghost',
                    active=False,
                    components=[
                        comp('BoxCollider', size=[0.7, 0.7, 0.2]),
                        comp(
                            'Base.TouchActionItem',
                            mouseDownEvent=[
                                {
                                    'target': '/Editor',
                                    'method': 'DrawPuzzle3DGame.Editor.DrawEditor.TapOnMoveButton',
                                    'argument': 1,
                                },
                            ],
                        ),
                    ],
                    children=[
                        node(
                            'Knob',
                            layer='Ghost',
                            scale=[0.55, 0.55, 1],
                            components=[sprite('Art/ui/button_round_blue', 'Default', 10)],
                        ),
                        node(
                            'Icon',
                            layer='Ghost',
                            position=[0, 0, -0.01],
                            scale=[0.5, 0.5, 1],
                            components=[sprite('Art/ui/icon_move', 'Default', 11)],
                        ),
                    ],
                ),
                node(
                    'RotateHandle0',
                    layer='Ghost',
                    active=False,
                    components=[comp('DrawPuzzle3DGame.Editor.RotateCircle', dot='Dot', line='Line')],
                    children=[
                        node(
                            'Ring',
                            layer='Ghost',
                            scale=[2.0, 2.0, 1],
                            components=[sprite('Art/ui/ring', 'Default', 9)],
                        ),
                        node(
                            'Line',
                            layer='Ghost',
                            children=[
                                node(
                                    'Spoke',
                                    layer='Ghost',
                                    position=[0, 0.62, 0],
                                    scale=[0.05, 1.2, 1],
                                    components=[mesh('Quad', '#FFC93C', False)],
                                ),
                            ],
                        ),
                        node(
                            'Dot',
                            layer='Ghost',
                            position=[0, 1.25, 0],
                            components=[
                                comp('BoxCollider', size=[0.7, 0.7, 0.2]),
                                comp(
                                    'Base.TouchActionItem',
                                    mouseDownEvent=[
                                        {
                                            'target': '/Editor',
                                            'method': 'DrawPuzzle3DGame.Editor.DrawEditor.TapOnRotationButton',
                                            'argument': 0,
                                        },
                                    ],
                                ),
                            ],
                            children=[
                                node(
                                    'Knob',
                                    layer='Ghost',
                                    scale=[0.5, 0.5, 1],
                                    components=[sprite('Art/ui/button_round_orange', 'Default', 10)],
                                ),
                                node(
                                    'Icon',
                                    layer='Ghost',
                                    position=[0, 0, -0.01],
                                    scale=[0.45, 0.45, 1],
                                    components=[sprite('Art/ui/icon_rotate', 'Default', 11)],
                                ),
                            ],
                        ),
                    ],
                ),
                node(
                    'RotateHandle1',
                    layer='Ghost',
                    active=False,
                    components=[comp('DrawPuzzle3DGame.Editor.RotateCircle', dot='Dot', line='Line')],
                    children=[
                        node(
                            'Ring',
                            layer='Ghost',
                            scale=[2.0, 2.0, 1],
                            components=[sprite('Art/ui/ring', 'Default', 9)],
                        ),
                        node(
                            'Line',
                            layer='Ghost',
                            children=[
                                node(
                                    'Spoke',
                                    layer='Ghost',
                                    position=[0, 0.62, 0],
                                    scale=[0.05, 1.2, 1],
                                    components=[mesh('Quad', '#FFC93C', False)],
                                ),
                            ],
                        ),
                        node(
                            'Dot',
                            layer='Ghost',
                            position=[0, 1.25, 0],
                            components=[
                                comp('BoxCollider', size=[0.7, 0.7, 0.2]),
                                comp(
                                    'Base.TouchActionItem',
                                    mouseDownEvent=[
                                        {
                                            'target': '/Editor',
                                            'method': 'DrawPuzzle3DGame.Editor.DrawEditor.TapOnRotationButton',
                                            'argument': 1,
                                        },
                                    ],
                                ),
                            ],
                            children=[
                                node(
                                    'Knob',
                                    layer='Ghost',
                                    scale=[0.5, 0.5, 1],
                                    components=[sprite('Art/ui/button_round_orange', 'Default', 10)],
                                ),
                                node(
                                    'Icon',
                                    layer='Ghost',
                                    position=[0, 0, -0.01],
                                    scale=[0.45, 0.45, 1],
                                    components=[sprite('Art/ui/icon_rotate', 'Default', 11)],
                                ),
                            ],
                        ),
                    ],
                ),
                node(
                    'HorizontalHandle0',
                    layer='Ghost',
                    active=False,
                    components=[
                        comp('BoxCollider', size=[0.6, 0.6, 0.2]),
                        comp(
                            'Base.TouchActionItem',
                            mouseDownEvent=[
                                {
                                    'target': '/Editor',
                                    'method': 'DrawPuzzle3DGame.Editor.DrawEditor.OnTapOnHorizontalButton',
                                },
                            ],
                        ),
                    ],
                    children=[
                        node(
                            'Knob',
                            layer='Ghost',
                            scale=[0.42, 0.42, 1],
                            components=[sprite('Art/ui/button_round_green', 'Default', 10)],
                        ),
                        node(
                            'Icon',
                            layer='Ghost',
                            position=[0, 0, -0.01],
                            scale=[0.36, 0.36, 1],
                            components=[sprite('Art/ui/icon_resize', 'Default', 11)],
                        ),
                    ],
                ),
                node(
                    'HorizontalHandle1',
                    layer='Ghost',
                    active=False,
                    components=[
                        comp('BoxCollider', size=[0.6, 0.6, 0.2]),
                        comp(
                            'Base.TouchActionItem',
                            mouseDownEvent=[
                                {
                                    'target': '/Editor',
                                    'method': 'DrawPuzzle3DGame.Editor.DrawEditor.OnTapOnHorizontalButton',
                                },
                            ],
                        ),
                    ],
                    children=[
                        node(
                            'Knob',
                            layer='Ghost',
                            scale=[0.42, 0.42, 1],
                            components=[sprite('Art/ui/button_round_green', 'Default', 10)],
                        ),
                        node(
                            'Icon',
                            layer='Ghost',
                            position=[0, 0, -0.01],
                            scale=[0.36, 0.36, 1],
                            components=[sprite('Art/ui/icon_resize', 'Default', 11)],
                        ),
                    ],
                ),
                node(
                    'VerticalHandle0',
                    layer='Ghost',
                    active=False,
                    components=[
                        comp('BoxCollider', size=[0.6, 0.6, 0.2]),
                        comp(
                            'Base.TouchActionItem',
                            mouseDownEvent=[
                                {
                                    'target': '/Editor',
                                    'method': 'DrawPuzzle3DGame.Editor.DrawEditor.OnTapOnVerticalButton',
                                },
                            ],
                        ),
                    ],
                    children=[
                        node(
                            'Knob',
                            layer='Ghost',
                            scale=[0.42, 0.42, 1],
                            components=[sprite('Art/ui/button_round_green', 'Default', 10)],
                        ),
                        node(
                            'Icon',
                            layer='Ghost',
                            position=[0, 0, -0.01],
                            scale=[0.36, 0.36, 1],
                            components=[sprite('Art/ui/icon_resize', 'Default', 11)],
                        ),
                    ],
                ),
                node(
                    'VerticalHandle1',
                    layer='Ghost',
                    active=False,
                    components=[
                        comp('BoxCollider', size=[0.6, 0.6, 0.2]),
                        comp(
                            'Base.TouchActionItem',
                            mouseDownEvent=[
                                {
                                    'target': '/Editor',
                                    'method': 'DrawPuzzle3DGame.Editor.DrawEditor.OnTapOnVerticalButton',
                                },
                            ],
                        ),
                    ],
                    children=[
                        node(
                            'Knob',
                            layer='Ghost',
                            scale=[0.42, 0.42, 1],
                            components=[sprite('Art/ui/button_round_green', 'Default', 10)],
                        ),
                        node(
                            'Icon',
                            layer='Ghost',
                            position=[0, 0, -0.01],
                            scale=[0.36, 0.36, 1],
                            components=[sprite('Art/ui/icon_resize', 'Default', 11)],
                        ),
                    ],
                ),
            ],
        ),
    ],
}
