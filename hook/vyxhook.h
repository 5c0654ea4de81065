/* The hook library VYXHOOK (libVYXHOOK.so): the desktop-wide pointer watch
   of the application killer on X11. The program opens it by name at run
   time and looks up InitDLL, StartInputHook and StopInputHook by name;
   InitDLL looks up InputProc, the hook procedure, the same way.

   While the hook is installed the library holds an active grab of the
   pointer on the root window, showing the killer pointer, so every pointer
   event comes to the hook and no application sees the mouse move. A thread
   of the library turns the events into queue messages (with double clicks
   detected as the desktop times them) and hands each one to InputProc. */
#ifndef VYX_HOOK_VYXHOOK_H
#define VYX_HOOK_VYXHOOK_H

#ifdef __cplusplus
extern "C" {
#endif

/* Pointer messages of the queue, and the first message a program defines. */
enum {
  WM_MOUSEMOVE = 0x0070,
  WM_BUTTON1DOWN = 0x0071,
  WM_BUTTON1UP = 0x0072,
  WM_BUTTON1DBLCLK = 0x0073,
  WM_BUTTON2DOWN = 0x0074,
  WM_BUTTON2UP = 0x0075,
  WM_BUTTON2DBLCLK = 0x0076,
  WM_BUTTON3DOWN = 0x0077,
  WM_BUTTON3UP = 0x0078,
  WM_BUTTON3DBLCLK = 0x0079,
  WM_USER = 0x1000
};

/* The stop request the hook posts to the program's main client window when
   the user ends the killer (or the display goes away); the program answers
   it by calling StopInputHook. */
#define VYXHOOK_STOP_MESSAGE (WM_USER + 8)

/* One queue message. Buttons are numbered as on the desktop: 1 is the
   first (left) button, 2 the second (right) one, 3 the middle one. */
typedef struct VyxQmsg {
  unsigned long hwnd;   /* the window the pointer is grabbed on (the root window) */
  unsigned long msg;    /* WM_MOUSEMOVE, WM_BUTTONnDOWN, WM_BUTTONnUP, WM_BUTTONnDBLCLK */
  unsigned long mp1;    /* pointer position: x in the low 16 bits, y in the high 16 bits */
  unsigned long mp2;    /* 0 */
  unsigned long time;   /* the X server's time of the event, in milliseconds */
  int ptl_x;            /* pointer position on the screen */
  int ptl_y;
} VyxQmsg;

/* The program's anchor block: what the library needs from the program.
   It belongs to the program and, with its texts, must stay valid from
   InitDLL until StopInputHook has returned. Nothing allocated crosses the
   boundary. */
typedef struct VyxHookAnchor {
  /* X window of the program's main window: never closed by the killer; the
     stop request goes to it. 0 when the program has none on this display. */
  unsigned long hwndClient;
  /* Posts msg to the program's window hwnd; called on the hook's thread,
     must not wait for the program. */
  void (*post)(void* context, unsigned long hwnd, unsigned long msg);
  /* Shows a warning box (with the beep) titled title; may block the calling
     thread until the user confirms. */
  void (*message)(void* context, const char* title, const char* text);
  void* context;               /* handed to post and message */
  const char* display;         /* X display to watch; NULL or "": $DISPLAY */
  unsigned int dblclk_time;    /* double-click time in ms; 0: 400 */
  unsigned int dblclk_distance;/* double-click distance in pixels; 0: 4 */
} VyxHookAnchor;

typedef VyxHookAnchor* HAB;

/* The hook procedure: TRUE (1) when the message is swallowed. */
typedef int (*PFN_INPUTPROC)(HAB hab, VyxQmsg* pQmsg, unsigned long fs);

/* Loads the library itself and the resource library VYXRES by name, reads
   the title of its message boxes (string 611) and the killer pointer
   (pointer 31), and looks up InputProc. Returns 0 when InputProc was found,
   else the lookup's return code. */
int InitDLL(HAB hab);

/* Installs the hook: connects to the X display, grabs the pointer with the
   killer pointer and starts the hook's thread. Nonzero on success; on
   failure shows "Error creating input hook." with the reason and returns 0,
   with nothing grabbed. */
int StartInputHook(void);

/* Removes the hook (stops the thread, releases the grab, disconnects) and
   frees the modules InitDLL loaded. Returns the return code of the last
   module release (0: released). */
int StopInputHook(void);

/* The hook procedure. Pointer moves keep the killer pointer and are
   swallowed; a double click of button 1 closes the top-level window under
   the pointer (never the root window, a desktop window or the program's
   main window); a double click of button 2 or 3 restores the pointer,
   releases the grab and posts the stop request. */
int InputProc(HAB hab, VyxQmsg* pQmsg, unsigned long fs);

/* Names for the run-time lookups. */
#define VYXHOOK_INITDLL "InitDLL"
#define VYXHOOK_STARTINPUTHOOK "StartInputHook"
#define VYXHOOK_STOPINPUTHOOK "StopInputHook"
#define VYXHOOK_INPUTPROC "InputProc"

/* Shown when the library cannot be loaded by name. */
#define VYXHOOK_LOAD_ERROR                                                                                  \
  "Error loading VYXHOOK.DLL. Make sure this DLL is in the LIBPATH or start your LIBPATH starts with .; " \
  "which means the directory you started VYX from. Make sure the VYXHOOK.DLL is located there. "

/* First sentence of every message about an input hook that cannot be made. */
#define VYXHOOK_CREATE_ERROR "Error creating input hook."

#ifdef __cplusplus
}
#endif

#endif /* VYX_HOOK_VYXHOOK_H */
