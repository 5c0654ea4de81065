/* The C interface of the resource library VYXRES: texts, dialog templates,
   menus, bitmaps, pointers and icons, looked up by type and numeric id.
   The library is opened by name at run time, so this is its only contract. */
#ifndef VYX_RESOURCES_VYXRES_H
#define VYX_RESOURCES_VYXRES_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Resource types. */
enum {
  VYXRES_STRING = 1,     /* NUL-terminated text; size = its length without the NUL */
  VYXRES_DIALOG = 2,     /* dialog template */
  VYXRES_MENU = 3,       /* menu */
  VYXRES_ACCELTABLE = 4, /* accelerator table */
  VYXRES_BITMAP = 5,     /* bitmap */
  VYXRES_POINTER = 6,    /* mouse pointer */
  VYXRES_ICON = 7,       /* icon */
  VYXRES_HELPTABLE = 8   /* help table */
};

/* A VYXRES_POINTER resource is an XPM image: an array of NUL-terminated
   lines (the values line "width height colours chars-per-pixel hot-x hot-y",
   one line per colour, one line per row), with the array's size in bytes
   (lines * sizeof(const char*)) as its size. A VYXRES_BITMAP resource has
   the same form, without the hot spot. */

/* The resource of the given type and id: its data, which stays valid while
   the library is loaded, with its size in bytes in *size (when size is not
   NULL). NULL, and *size 0, when the library holds no such resource. */
const void* VyxResFind(int type, int id, size_t* size);

/* Name of VyxResFind for a run-time symbol lookup. */
#define VYXRES_FIND_SYMBOL "VyxResFind"

#ifdef __cplusplus
}
#endif

#endif /* VYX_RESOURCES_VYXRES_H */
