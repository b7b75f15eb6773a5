// Resource ids of the main frame: its menu, icon, accelerators and document string, the image
// list of the main tabs and the menu command of the document.
#pragma once

#define IDR_MAINFRAME 20001
#define IDB_MAIN_TABS 162
#define ID_APPLY_CHANGES 32816
// The toolbar's context menu (the program has none).
#define IDR_POPUP_TOOLBAR 131
