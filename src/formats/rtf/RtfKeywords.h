// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace scrivolt {

// The control words the RTF reader acts on.
enum class RtfKw : unsigned short {
    // Document
    ansi, mac, pc, pca, ansicpg, deff, deflang, uc, u, upr, ud,
    // Destinations
    fonttbl, colortbl, stylesheet, listtable, listoverridetable, list, listlevel,
    leveltext, listoverride, pn, pntxtb, pntxta, pntext, listtext, pict, shppict,
    nonshppict, shp, shpinst, shprslt, sp, sn, sv, object, objclass, result, field,
    fldinst, fldrslt, generator, nesttableprops, headerFooter, footnote, skipped, // skipped: every destination whose content is not shown
    // Tables of the header
    f, ffamily, fcharset, cpg, fprq, red, green, blue, s, cs, ds, ts, listid, levelnfc, levelnfcn,
    levelstartat, ls, ilvl,
    // Character formatting
    plain, fs, b, i, ul, ulnone, ulw, uldb, uld, uldash, uldashd, uldashdd, ulwave, ulth,
    ulhair, strike, v, protect, disabled, super, sub, nosupersub, up, dn, cf, cb,
    highlight, chcbpat, caps, scaps, outl, shad, striked, ulexact, runtype, af, lang, expnd, expndtw,
    // Paragraph formatting
    pard, ql, qc, qr, qj, fi, li, ri, sb, sa, sl, slmult, pagebb, keepn, keep, rtlpar, ltrpar, cbpat,
    tx, tb, tabkind, tableader, brdrside, brdrstyle, brdrw, brdrcf, brsp,
    // Page setup: the document's, then the first section's
    paperw, paperh, margl, margr, margt, margb, landscape, pgwsxn, pghsxn, marglsxn,
    margrsxn, margtsxn, margbsxn, lndscpsxn, deftab, stshfdbch, htmautsp, widowctrl, titlepg, facingp,
    // Old numbering
    pnlvlblt, pnlvlbody, pnlvl, pnlvlcont, pndec, pnucltr, pnlcltr, pnucrm, pnlcrm,
    pnord, pnstart, pnf,
    // Breaks and special characters
    par, sect, sbk, column, chftn, page, line, tab, cell, row, nestcell, nestrow, intbl, itap,
    trowd, cellx,
    trgaph, clcbpat, trleft, trrh, clvertal, clmgf, clmrg, clvmgf, clvmrg, cellpad, cellpadunit,
    rowpad, rowpadunit,
    // Pictures and objects
    pngblip, jpegblip, emfblip, wmetafile, dibitmap, wbitmap, otherpict, picw, pich,
    picwgoal, pichgoal, picscalex, picscaley, piccropl, piccropr, piccropt, piccropb, objw, objh, objscalex, objscaley,
    // Characters written as words
    character,
};

struct RtfKeyword {
    RtfKw id;
    bool destination; // starts a destination: its group is skipped when unhandled
    int value;        // parameter when the word has none; the character of `character`
};

// The entry for a control word, or nullptr for words the reader ignores.
const RtfKeyword* findRtfKeyword(std::string_view word);

} // namespace scrivolt
