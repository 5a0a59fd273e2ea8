/*
 * One shared table, created on the first call to Get.
 */
#include "objects/SceneView.h"

SceneView& SceneView::Get()
{
    static SceneView view;
    return view;
}
