/* Resource identifiers shared by the resource script and the program.
   Plain preprocessor definitions only, so that windres can read them. */
#ifndef QUESSA_RESOURCE_IDS_H
#define QUESSA_RESOURCE_IDS_H

#define IDI_PROGRAM 1            /* the program icon, the executable's first icon */
#define IDR_SAVER_PICTURE_0 100  /* RCDATA 100..112: saver pictures 0..12 */
#define IDR_TILE 200             /* RCDATA: the dialog's tile */
#define IDR_VERSION 1

#endif
