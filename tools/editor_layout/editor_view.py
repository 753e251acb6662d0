"""The level editor's view: tool bar, item list, zoom, play and test groups and the popups."""
from layout import button, comp, image, localized, mesh, node, rect, sprite, stretch  # noqa: F401

VIEW = node(
    'DrawEditor',
    components=[
        stretch(),
        comp(
            'DrawPuzzle3DGame.Editor.HUD',
            isFullscreen=True,
            mainContent='GeneralGroup/MainContent',
            cameraButton='GeneralGroup/MainContent/ToolBar/Buttons/CameraButton',
            moveButton='GeneralGroup/MainContent/ToolBar/Buttons/MoveButton',
            scaleButton='GeneralGroup/MainContent/ToolBar/Buttons/ScaleButton',
            rotateButton='GeneralGroup/MainContent/ToolBar/Buttons/RotateButton',
            undoButton='GeneralGroup/MainContent/ToolBar/Buttons/UndoButton',
            redoButton='GeneralGroup/MainContent/ToolBar/Buttons/RedoButton',
            saveButton='GeneralGroup/MainContent/TopBar/SaveButton',
            confirmButton='GeneralGroup/MainContent/ToolBar/Buttons/ConfirmButton',
            cloneButton='GeneralGroup/MainContent/ToolBar/Buttons/CloneButton',
            deleteButton='GeneralGroup/MainContent/ToolBar/Buttons/DeleteButton',
            playButton='GeneralGroup/MainContent/PlayGroup/PlayButton',
            zoomGroup='GeneralGroup/MainContent/ZoomGroup',
            cameraSlider='GeneralGroup/MainContent/ZoomGroup/CameraSlider',
            noticeObject='GeneralGroup/SavedNotice',
            generalGroup='GeneralGroup',
            testGroup='TestGroup',
            SavePopup='SavePopup',
            resultIcon='ResultIcon',
            ItemsGroup='GeneralGroup/MainContent/ItemsGroup',
            addBtn='GeneralGroup/MainContent/AddBtn',
            editorItemContent='GeneralGroup/MainContent/ItemsGroup/EditorItemContent',
            editorItemPref='Templates/UI/EditorItem',
            listBreakPref='Templates/UI/EditorListBreak',
            SubmitPopup='SubmitPopup',
            FacebookLoginPopup='FacebookLoginPopup',
        ),
    ],
    children=[
        node(
            'GeneralGroup',
            components=[stretch()],
            children=[
                node(
                    'MainContent',
                    components=[stretch()],
                    children=[
                        node(
                            'TopBar',
                            components=[rect([0, 1], [1, 1], [0, 200], [0, -100])],
                            children=[
                                node(
                                    'HomeButton',
                                    components=[
                                        rect([0, 1], [0, 1], [100, 100], [72, -80]),
                                        image('#FFFFFFFF', 'Art/ui/button_round_orange'),
                                        button(
                                            '../../../..',
                                            'DrawPuzzle3DGame.Editor.HUD.OnHomeButtonPressed',
                                            disabledColor='#B8BFD0FF',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Icon',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [55, 55], [0, 0]),
                                                image(
                                                    '#FFFFFFFF',
                                                    'Art/ui/icon_home',
                                                    False,
                                                    preserveAspect=True,
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                                node(
                                    'TitleRibbon',
                                    components=[
                                        rect([0.5, 1], [0.5, 1], [400, 100], [0, -80]),
                                        image(
                                            '#FFFFFFFF',
                                            'Art/ui/ribbon',
                                            False,
                                            imageType='sliced',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Title',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [300, 64], [0, 8]),
                                                *localized(
                                                    'UI_LEVEL_EDITOR',
                                                    'Bold',
                                                    34,
                                                    '#FFFFFFFF',
                                                    'center',
                                                    'middle',
                                                    'UI_LEVEL_EDITOR',
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                                node(
                                    'SaveButton',
                                    components=[
                                        rect([1, 1], [1, 1], [100, 100], [-72, -80]),
                                        image('#FFFFFFFF', 'Art/ui/button_round_blue'),
                                        button(
                                            '../../../..',
                                            'DrawPuzzle3DGame.Editor.HUD.OnSaveButtonPressed',
                                            disabledColor='#B8BFD0FF',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Icon',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [55, 55], [0, 0]),
                                                image(
                                                    '#FFFFFFFF',
                                                    'Art/ui/icon_save',
                                                    False,
                                                    preserveAspect=True,
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'PlayGroup',
                            components=[rect([1, 1], [1, 1], [200, 130], [-100, -210])],
                            children=[
                                node(
                                    'PlayButton',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [180, 96], [0, 0]),
                                        image(
                                            '#FFFFFFFF',
                                            'Art/ui/button_pill_green',
                                            imageType='sliced',
                                        ),
                                        button(
                                            '../../../..',
                                            'DrawPuzzle3DGame.Editor.HUD.OnPlayButtonPressed',
                                            disabledColor='#B8BFD0FF',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Icon',
                                            components=[
                                                rect([0, 0.5], [0, 0.5], [48, 48], [40, 2]),
                                                image(
                                                    '#FFFFFFFF',
                                                    'Art/ui/icon_play',
                                                    False,
                                                    preserveAspect=True,
                                                ),
                                            ],
                                        ),
                                        node(
                                            'Label',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [110, 80], [26, 4]),
                                                *localized(
                                                    'UI_TEST_PLAY',
                                                    'Bold',
                                                    32,
                                                    '#FFFFFFFF',
                                                    'center',
                                                    'middle',
                                                    'UI_TEST_PLAY',
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'ToolBar',
                            components=[
                                rect([0, 0], [1, 0], [-24, 170], [0, 105]),
                                image('#FFFFFFFF', 'Art/ui/panel', imageType='sliced'),
                            ],
                            children=[
                                node(
                                    'Buttons',
                                    components=[
                                        stretch(),
                                        comp(
                                            'HorizontalLayoutGroup',
                                            spacing=4,
                                            childAlignment='middleCenter',
                                            padding=[8, 8, 0, 0],
                                            controlChildWidth=False,
                                            controlChildHeight=False,
                                            expandChildWidth=False,
                                            expandChildHeight=False,
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'CameraButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_purple'),
                                                button(
                                                    '.',
                                                    'DrawPuzzle3DGame.Editor.EditButton.OnButtonPressed',
                                                ),
                                                comp(
                                                    'DrawPuzzle3DGame.Editor.EditButton',
                                                    highlight='Active',
                                                    buttonEvent=[
                                                        {
                                                            'target': '../../../../..',
                                                            'method': 'DrawPuzzle3DGame.Editor.HUD.OnCameraButtonPressed',
                                                        },
                                                    ],
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Active',
                                                    active=False,
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [112, 112],
                                                            [0, 0],
                                                        ),
                                                        image('#FFFFFFFF', 'Art/ui/ring', False),
                                                    ],
                                                ),
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_camera',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'UndoButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_blue'),
                                                button(
                                                    '../../../../..',
                                                    'DrawPuzzle3DGame.Editor.HUD.OnUndoButtonPressed',
                                                    False,
                                                    disabledColor='#B8BFD0FF',
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_undo',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'RedoButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_blue'),
                                                button(
                                                    '../../../../..',
                                                    'DrawPuzzle3DGame.Editor.HUD.OnRedoButtonPressed',
                                                    False,
                                                    disabledColor='#B8BFD0FF',
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_redo',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'MoveButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_blue'),
                                                button(
                                                    '.',
                                                    'DrawPuzzle3DGame.Editor.EditButton.OnButtonPressed',
                                                ),
                                                comp(
                                                    'DrawPuzzle3DGame.Editor.EditButton',
                                                    highlight='Active',
                                                    buttonEvent=[
                                                        {
                                                            'target': '../../../../..',
                                                            'method': 'DrawPuzzle3DGame.Editor.HUD.OnMoveButtonPressed',
                                                        },
                                                    ],
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Active',
                                                    active=False,
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [112, 112],
                                                            [0, 0],
                                                        ),
                                                        image('#FFFFFFFF', 'Art/ui/ring', False),
                                                    ],
                                                ),
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_move',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'ScaleButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_green'),
                                                button(
                                                    '.',
                                                    'DrawPuzzle3DGame.Editor.EditButton.OnButtonPressed',
                                                ),
                                                comp(
                                                    'DrawPuzzle3DGame.Editor.EditButton',
                                                    highlight='Active',
                                                    buttonEvent=[
                                                        {
                                                            'target': '../../../../..',
                                                            'method': 'DrawPuzzle3DGame.Editor.HUD.OnScaleButtonPressed',
                                                        },
                                                    ],
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Active',
                                                    active=False,
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [112, 112],
                                                            [0, 0],
                                                        ),
                                                        image('#FFFFFFFF', 'Art/ui/ring', False),
                                                    ],
                                                ),
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_resize',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'RotateButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_orange'),
                                                button(
                                                    '.',
                                                    'DrawPuzzle3DGame.Editor.EditButton.OnButtonPressed',
                                                ),
                                                comp(
                                                    'DrawPuzzle3DGame.Editor.EditButton',
                                                    highlight='Active',
                                                    buttonEvent=[
                                                        {
                                                            'target': '../../../../..',
                                                            'method': 'DrawPuzzle3DGame.Editor.HUD.OnRotateButtonPressed',
                                                        },
                                                    ],
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Active',
                                                    active=False,
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [112, 112],
                                                            [0, 0],
                                                        ),
                                                        image('#FFFFFFFF', 'Art/ui/ring', False),
                                                    ],
                                                ),
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_rotate',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'CloneButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_purple'),
                                                button(
                                                    '../../../../..',
                                                    'DrawPuzzle3DGame.Editor.HUD.OnCloneButtonPressed',
                                                    disabledColor='#B8BFD0FF',
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_clone',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'DeleteButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_red'),
                                                button(
                                                    '../../../../..',
                                                    'DrawPuzzle3DGame.Editor.HUD.OnDeleteBtnPressed',
                                                    disabledColor='#B8BFD0FF',
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_trash',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                        node(
                                            'ConfirmButton',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [86, 86], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/button_round_green'),
                                                button(
                                                    '../../../../..',
                                                    'DrawPuzzle3DGame.Editor.HUD.OnConfirmButtonPressed',
                                                    disabledColor='#B8BFD0FF',
                                                ),
                                            ],
                                            children=[
                                                node(
                                                    'Icon',
                                                    components=[
                                                        rect(
                                                            [0.5, 0.5],
                                                            [0.5, 0.5],
                                                            [47, 47],
                                                            [0, 0],
                                                        ),
                                                        image(
                                                            '#FFFFFFFF',
                                                            'Art/ui/icon_confirm',
                                                            False,
                                                            preserveAspect=True,
                                                        ),
                                                    ],
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'AddBtn',
                            components=[
                                rect([0.5, 0], [0.5, 0], [300, 100], [0, 245]),
                                image('#FFFFFFFF', 'Art/ui/button_pill_orange', imageType='sliced'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnAddButtonPressed',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Icon',
                                    components=[
                                        rect([0, 0.5], [0, 0.5], [52, 52], [48, 2]),
                                        image(
                                            '#FFFFFFFF',
                                            'Art/ui/icon_plus',
                                            False,
                                            preserveAspect=True,
                                        ),
                                    ],
                                ),
                                node(
                                    'Label',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [170, 80], [30, 4]),
                                        *localized(
                                            'UI_ITEMS',
                                            'Bold',
                                            36,
                                            '#FFFFFFFF',
                                            'center',
                                            'middle',
                                            'UI_ITEMS',
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'ItemsGroup',
                            components=[
                                rect([0, 0], [1, 0], [-24, 190], [0, 300]),
                                image('#FFFFFFFF', 'Art/ui/panel', imageType='sliced'),
                            ],
                            children=[
                                node(
                                    'EditorItemContent',
                                    components=[
                                        rect([0, 0], [1, 1], [-90, 0], [-30, 0]),
                                        comp(
                                            'HorizontalLayoutGroup',
                                            spacing=4,
                                            childAlignment='middleLeft',
                                            padding=[20, 0, 0, 0],
                                            controlChildWidth=False,
                                            controlChildHeight=False,
                                            expandChildWidth=False,
                                            expandChildHeight=False,
                                        ),
                                    ],
                                    children=[
                                    ],
                                ),
                                node(
                                    'CloseItemsButton',
                                    components=[
                                        rect([1, 1], [1, 1], [76, 76], [-30, -24]),
                                        image('#FFFFFFFF', 'Art/ui/button_round_red'),
                                        button(
                                            '../../../..',
                                            'DrawPuzzle3DGame.Editor.HUD.OnCloseEditorItemButtonPressed',
                                            disabledColor='#B8BFD0FF',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Icon',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [40, 40], [0, 0]),
                                                image(
                                                    '#FFFFFFFF',
                                                    'Art/ui/icon_close',
                                                    False,
                                                    preserveAspect=True,
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                            ],
                            active=False,
                        ),
                        node(
                            'ZoomGroup',
                            components=[
                                rect([0.5, 0], [0.5, 0], [440, 120], [0, 262]),
                                image('#FFFFFFFF', 'Art/ui/panel', imageType='sliced'),
                            ],
                            children=[
                                node(
                                    'ZoomOutButton',
                                    components=[
                                        rect([0, 0.5], [0, 0.5], [84, 84], [56, 0]),
                                        image('#FFFFFFFF', 'Art/ui/button_round_blue'),
                                        button(
                                            '../../../..',
                                            'DrawPuzzle3DGame.Editor.HUD.ZoomOut',
                                            disabledColor='#B8BFD0FF',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Icon',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [46, 46], [0, 0]),
                                                image(
                                                    '#FFFFFFFF',
                                                    'Art/ui/icon_zoom_in',
                                                    False,
                                                    preserveAspect=True,
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                                node(
                                    'CameraSlider',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [200, 40], [0, 0]),
                                        image(
                                            '#FFFFFFFF',
                                            'Art/ui/slider_track',
                                            imageType='sliced',
                                        ),
                                        comp(
                                            'Slider',
                                            minValue=0,
                                            maxValue=1,
                                            value=1,
                                            fillRect='Fill',
                                            handleRect='Handle',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Fill',
                                            components=[
                                                stretch(),
                                                image(
                                                    '#FFFFFFFF',
                                                    'Art/ui/slider_fill',
                                                    False,
                                                    imageType='sliced',
                                                ),
                                            ],
                                        ),
                                        node(
                                            'Handle',
                                            components=[
                                                rect([0, 0.5], [0, 0.5], [56, 56], [0, 0]),
                                                image('#FFFFFFFF', 'Art/ui/slider_knob', False),
                                            ],
                                        ),
                                    ],
                                ),
                                node(
                                    'ZoomInButton',
                                    components=[
                                        rect([1, 0.5], [1, 0.5], [84, 84], [-56, 0]),
                                        image('#FFFFFFFF', 'Art/ui/button_round_blue'),
                                        button(
                                            '../../../..',
                                            'DrawPuzzle3DGame.Editor.HUD.ZoomIn',
                                            disabledColor='#B8BFD0FF',
                                        ),
                                    ],
                                    children=[
                                        node(
                                            'Icon',
                                            components=[
                                                rect([0.5, 0.5], [0.5, 0.5], [46, 46], [0, 0]),
                                                image(
                                                    '#FFFFFFFF',
                                                    'Art/ui/icon_zoom_out',
                                                    False,
                                                    preserveAspect=True,
                                                ),
                                            ],
                                        ),
                                    ],
                                ),
                            ],
                            active=False,
                        ),
                    ],
                ),
                node(
                    'SavedNotice',
                    components=[
                        rect([0.5, 1], [0.5, 1], [300, 84], [0, -190]),
                        image('#FFFFFFFF', 'Art/ui/bubble', False, imageType='sliced'),
                    ],
                    children=[
                        node(
                            'Label',
                            components=[
                                rect([0.5, 0.5], [0.5, 0.5], [260, 70], [0, 6]),
                                *localized(
                                    'UI_EDITOR_SAVED',
                                    'Bold',
                                    32,
                                    '#26304FFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_SAVED',
                                ),
                            ],
                        ),
                    ],
                    active=False,
                ),
            ],
        ),
        node(
            'TestGroup',
            components=[stretch()],
            children=[
                node(
                    'StopButton',
                    components=[
                        rect([0, 1], [0, 1], [100, 100], [72, -80]),
                        image('#FFFFFFFF', 'Art/ui/button_round_red'),
                        button(
                            '../..',
                            'DrawPuzzle3DGame.Editor.HUD.OnStopTestModePressed',
                            disabledColor='#B8BFD0FF',
                        ),
                    ],
                    children=[
                        node(
                            'Icon',
                            components=[
                                rect([0.5, 0.5], [0.5, 0.5], [55, 55], [0, 0]),
                                image('#FFFFFFFF', 'Art/ui/icon_stop', False, preserveAspect=True),
                            ],
                        ),
                    ],
                ),
                node(
                    'TestRibbon',
                    components=[
                        rect([0.5, 1], [0.5, 1], [400, 100], [0, -80]),
                        image('#FFFFFFFF', 'Art/ui/ribbon', False, imageType='sliced'),
                    ],
                    children=[
                        node(
                            'Title',
                            components=[
                                rect([0.5, 0.5], [0.5, 0.5], [300, 64], [0, 8]),
                                *localized(
                                    'UI_EDITOR_TESTING',
                                    'Bold',
                                    34,
                                    '#FFFFFFFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_TESTING',
                                ),
                            ],
                        ),
                    ],
                ),
            ],
            active=False,
        ),
        node(
            'ResultIcon',
            components=[
                comp(
                    'RectTransform',
                    anchorMin=[0.5, 0.5],
                    anchorMax=[0.5, 0.5],
                    pivot=[0.5, 0.5],
                    anchoredPosition=[0.0, 53.3],
                    sizeDelta=[346.7, 346.7],
                ),
                comp('Animator', controller='UI/Anim/ResultStamp'),
                comp('OstrilonGame.ResultIcon'),
            ],
            active=False,
            children=[
                node(
                    'Tick',
                    components=[
                        comp(
                            'RectTransform',
                            anchorMin=[0, 0],
                            anchorMax=[1, 1],
                            pivot=[0.5, 0.5],
                            anchoredPosition=[0.0, 0.0],
                            sizeDelta=[0.0, 0.0],
                        ),
                        comp('Image', sprite='Art/ui/tick', color='#FFFFFF', raycastTarget=False),
                    ],
                ),
                node(
                    'Cross',
                    components=[
                        comp(
                            'RectTransform',
                            anchorMin=[0, 0],
                            anchorMax=[1, 1],
                            pivot=[0.5, 0.5],
                            anchoredPosition=[0.0, 0.0],
                            sizeDelta=[0.0, 0.0],
                        ),
                        comp('Image', sprite='Art/ui/cross', color='#FFFFFF', raycastTarget=False),
                    ],
                    active=False,
                ),
            ],
        ),
        node(
            'SavePopup',
            components=[stretch(), comp('Image', color='#1A214099', raycastTarget=True)],
            children=[
                node(
                    'Panel',
                    components=[
                        rect([0.5, 0.5], [0.5, 0.5], [600, 520], [0, 40]),
                        image('#FFFFFFFF', 'Art/ui/panel', imageType='sliced'),
                    ],
                    children=[
                        node(
                            'Title',
                            components=[
                                rect([0.5, 1], [0.5, 1], [520, 80], [0, -70]),
                                *localized(
                                    'UI_EDITOR_SAVE_TITLE',
                                    'Bold',
                                    44,
                                    '#26304FFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_SAVE_TITLE',
                                ),
                            ],
                        ),
                        node(
                            'Body',
                            components=[
                                rect([0.5, 1], [0.5, 1], [500, 140], [0, -180]),
                                *localized(
                                    'UI_EDITOR_SAVE_BODY',
                                    'Regular',
                                    32,
                                    '#56618AFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_SAVE_BODY',
                                ),
                            ],
                        ),
                        node(
                            'SaveAndQuitButton',
                            components=[
                                rect([0.5, 0], [0.5, 0], [470, 104], [0, 190]),
                                image('#FFFFFFFF', 'Art/ui/button_pill_green', imageType='sliced'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnSaveAndQuit',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Label',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [430, 90], [0, 4]),
                                        *localized(
                                            'UI_EDITOR_SAVE_QUIT',
                                            'Bold',
                                            32,
                                            '#FFFFFFFF',
                                            'center',
                                            'middle',
                                            'UI_EDITOR_SAVE_QUIT',
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'QuitButton',
                            components=[
                                rect([0.5, 0], [0.5, 0], [470, 104], [0, 70]),
                                image('#FFFFFFFF', 'Art/ui/button_pill_red', imageType='sliced'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnQuitSavePressed',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Label',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [430, 90], [0, 4]),
                                        *localized(
                                            'UI_EDITOR_QUIT',
                                            'Bold',
                                            32,
                                            '#FFFFFFFF',
                                            'center',
                                            'middle',
                                            'UI_EDITOR_QUIT',
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'CancelButton',
                            components=[
                                rect([1, 1], [1, 1], [84, 84], [-26, -26]),
                                image('#FFFFFFFF', 'Art/ui/button_round_red'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnCancelSavePressed',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Icon',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [44, 44], [0, 0]),
                                        image(
                                            '#FFFFFFFF',
                                            'Art/ui/icon_close',
                                            False,
                                            preserveAspect=True,
                                        ),
                                    ],
                                ),
                            ],
                        ),
                    ],
                ),
            ],
            active=False,
        ),
        node(
            'SubmitPopup',
            components=[stretch(), comp('Image', color='#1A214099', raycastTarget=True)],
            children=[
                node(
                    'Panel',
                    components=[
                        rect([0.5, 0.5], [0.5, 0.5], [600, 520], [0, 40]),
                        image('#FFFFFFFF', 'Art/ui/panel', imageType='sliced'),
                    ],
                    children=[
                        node(
                            'Title',
                            components=[
                                rect([0.5, 1], [0.5, 1], [520, 80], [0, -70]),
                                *localized(
                                    'UI_EDITOR_SOLVED',
                                    'Bold',
                                    44,
                                    '#26304FFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_SOLVED',
                                ),
                            ],
                        ),
                        node(
                            'Body',
                            components=[
                                rect([0.5, 1], [0.5, 1], [500, 140], [0, -180]),
                                *localized(
                                    'UI_EDITOR_SUBMIT_BODY',
                                    'Regular',
                                    32,
                                    '#56618AFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_SUBMIT_BODY',
                                ),
                            ],
                        ),
                        node(
                            'SubmitButton',
                            components=[
                                rect([0.5, 0], [0.5, 0], [470, 104], [0, 90]),
                                image('#FFFFFFFF', 'Art/ui/button_pill_green', imageType='sliced'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnSubmitButtonPressed',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Label',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [430, 90], [0, 4]),
                                        *localized(
                                            'UI_PUBLISH',
                                            'Bold',
                                            32,
                                            '#FFFFFFFF',
                                            'center',
                                            'middle',
                                            'UI_PUBLISH',
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'CloseButton',
                            components=[
                                rect([1, 1], [1, 1], [84, 84], [-26, -26]),
                                image('#FFFFFFFF', 'Art/ui/button_round_red'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnCloseSubmitPressed',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Icon',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [44, 44], [0, 0]),
                                        image(
                                            '#FFFFFFFF',
                                            'Art/ui/icon_close',
                                            False,
                                            preserveAspect=True,
                                        ),
                                    ],
                                ),
                            ],
                        ),
                    ],
                ),
            ],
            active=False,
        ),
        node(
            'FacebookLoginPopup',
            components=[stretch(), comp('Image', color='#1A214099', raycastTarget=True)],
            children=[
                node(
                    'Panel',
                    components=[
                        rect([0.5, 0.5], [0.5, 0.5], [600, 520], [0, 40]),
                        image('#FFFFFFFF', 'Art/ui/panel', imageType='sliced'),
                    ],
                    children=[
                        node(
                            'Title',
                            components=[
                                rect([0.5, 1], [0.5, 1], [520, 80], [0, -70]),
                                *localized(
                                    'UI_EDITOR_LOGIN_TITLE',
                                    'Bold',
                                    44,
                                    '#26304FFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_LOGIN_TITLE',
                                ),
                            ],
                        ),
                        node(
                            'Body',
                            components=[
                                rect([0.5, 1], [0.5, 1], [500, 140], [0, -180]),
                                *localized(
                                    'UI_EDITOR_LOGIN_BODY',
                                    'Regular',
                                    32,
                                    '#56618AFF',
                                    'center',
                                    'middle',
                                    'UI_EDITOR_LOGIN_BODY',
                                ),
                            ],
                        ),
                        node(
                            'LoginButton',
                            components=[
                                rect([0.5, 0], [0.5, 0], [470, 104], [0, 90]),
                                image('#FFFFFFFF', 'Art/ui/button_pill_blue', imageType='sliced'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnLoginButtonPressed',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Label',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [430, 90], [0, 4]),
                                        *localized(
                                            'UI_EDITOR_LOGIN',
                                            'Bold',
                                            32,
                                            '#FFFFFFFF',
                                            'center',
                                            'middle',
                                            'UI_EDITOR_LOGIN',
                                        ),
                                    ],
                                ),
                            ],
                        ),
                        node(
                            'CloseButton',
                            components=[
                                rect([1, 1], [1, 1], [84, 84], [-26, -26]),
                                image('#FFFFFFFF', 'Art/ui/button_round_red'),
                                button(
                                    '../../..',
                                    'DrawPuzzle3DGame.Editor.HUD.OnCloseLoginPressed',
                                    disabledColor='#B8BFD0FF',
                                ),
                            ],
                            children=[
                                node(
                                    'Icon',
                                    components=[
                                        rect([0.5, 0.5], [0.5, 0.5], [44, 44], [0, 0]),
                                        image(
                                            '#FFFFFFFF',
                                            'Art/ui/icon_close',
                                            False,
                                            preserveAspect=True,
                                        ),
                                    ],
                                ),
                            ],
                        ),
                    ],
                ),
            ],
            active=False,
        ),
    ],
)
