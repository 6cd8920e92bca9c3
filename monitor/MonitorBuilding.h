// Steps that every concrete monitor's constructor and buildWidget share.
#pragma once

class PoMonitorState;
class PoXtDialog;
class menuColumn;

// An owned copy of a default file name, released with delete[].
char* copyFileName(const char* name);

// The column array of a concrete buildWidget: count columns, each given the
// dialog and then the monitor's item view as its data.
menuColumn* createColumns(int count, PoXtDialog* dialog, PoMonitorState* monitor);
