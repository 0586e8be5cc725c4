{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\f0\fs24 Written by hand as {\i rich} text\par
}
